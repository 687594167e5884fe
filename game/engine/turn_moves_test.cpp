/*
 * Runs the three moves against a stored table and player records, with a stacked shoe and a
 * caller's ANSI line in memory. Seat 1 holds the turn with a bet of 10. The tests read the record
 * and the table back after each move, because the caller's copy alone would not show what was
 * stored. The split test also replays the terminal output to read the scores.
 */
#include "game/engine/turn_moves.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"
#include "game/engine/settlement.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/ansi/ansi_screen_test_support.h"
#include "screens/card_screens.h"
#include "screens/screen_places.h"

namespace game::engine {
namespace {

using testing::hand;

class TurnMovesTest : public testing::RoundTest {
 protected:
  // In ACTIONS, 2 marks the seat holding the turn and 1 the seat still to play. When seat 1 is
  // finished the items read 0, 2.
  void SetUp() override {
    RoundTest::SetUp();
    line = &screens::test::start_visit(door::kGraphicsAnsi);
    seat_players({100, 100});
    set_phase(TURNS, {10, 10});
    change_table([](store::GAMEREC& t) {
      t.SAVEACT.items = {1, 1, 0, 0, 0};
      t.ACTIONS.items = {2, 1, 0, 0, 0};
    });
  }
  // Stores the cards with a bank of 90, which is 100 less the bet of 10, and returns the stored
  // record for the move to start from. SPLIT is left as it was, so a test that used a split must
  // reset it.
  store::PLAYERREC holding(store::DATXBBB cards) {
    change_player(1, [&](store::PLAYERREC& p) {
      p.CARDS = cards;
      p.MONEY = 90;
    });
    return player(1);
  }
  // The score field of a place as the caller's terminal shows it.
  std::string score_at(std::uint8_t place) {
    // Replays all the output so far, so the field holds what was written there last.
    screens::test::AnsiScreen screen;
    screen.feed(line->output);
    const auto area = screens::ansi::hand_area(place);
    return screen.text(area->column + screens::ansi::kScoreOffset, area->row - 1,
                       screens::ansi::kScoreWidth);
  }
  door::MemoryCallerIo* line = nullptr;
};

// Three hits in turn: on an unsplit hand, on the second hand of a split, and on a full hand. Card
// 21 is an eight, so 21, 2 and 4 total 14.
TEST_F(TurnMovesTest, AHitGoesIntoTheHandInPlayAndNeverPastTheTenthSlot) {
  put_shoe({9, 4});
  store::PLAYERREC p = holding(hand({2, 3}));
  hit(key, player_key(1), 1, p);
  EXPECT_EQ(player(1).CARDS, hand({2, 3, 9}));
  EXPECT_EQ(player(1).TOTALS[1], 14);
  // The caller's copy must match the stored record, since the turn step goes on working with it.
  EXPECT_EQ(p, player(1));

  change_player(1, [](store::PLAYERREC& rec) {
    rec.CARDS2 = hand({21, 2});
    rec.SPLIT = PLAYING_SECOND;
  });
  p = player(1);
  hit(key, player_key(1), 1, p);
  EXPECT_EQ(player(1).CARDS2, hand({21, 2, 4}));
  EXPECT_EQ(player(1).TOTALS2[1], 14);
  EXPECT_EQ(player(1).CARDS, hand({2, 3, 9}));

  const store::DATXBBB full = hand({1, 14, 27, 40, 1, 14, 27, 40, 2, 15});
  p = holding(full);
  // The second hand was in play until here; without this reset the hit would go to CARDS2, which
  // has room.
  change_player(1, [](store::PLAYERREC& rec) { rec.SPLIT = NOT_SPLIT; });
  p = player(1);
  const std::int16_t top = table().TOPCARD;
  hit(key, player_key(1), 1, p);
  EXPECT_EQ(player(1).CARDS, full);
  EXPECT_EQ(table().TOPCARD, top);  // no card was drawn for it
}

TEST_F(TurnMovesTest, ADoubleTakesTheBetOnceMoreOneCardAndEndsTheTurn) {
  put_shoe({10});
  store::PLAYERREC p = holding(hand({6, 5}));
  ASSERT_TRUE(double_down(key, player_key(1), 10, 1, p));
  const store::PLAYERREC after = player(1);
  EXPECT_EQ(after.CARDS, hand({6, 5, 10}));
  // The bank was 90 and the bet of 10 is taken once more.
  EXPECT_EQ(after.MONEY, 80);
  EXPECT_EQ(after.STATUS, HAND_DOUBLED);
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));
}

TEST_F(TurnMovesTest, SplitEightsMakeTwoHandsTheSecondPlayedFirst) {
  put_shoe({3, 11});
  store::PLAYERREC p = holding(hand({8, 21}));
  // Puts the pair's old total on the screen, so that the check below fails if the split does not
  // draw over it.
  screens::SHOWYOURSCOREA("16", 7);  // as the pick-up left it
  ASSERT_TRUE(split_pair(key, player_key(1), 10, 1, p));
  const store::PLAYERREC after = player(1);
  EXPECT_EQ(after.CARDS, hand({21, 3}));
  EXPECT_EQ(after.CARDS2, hand({8, 11}));
  EXPECT_EQ(after.TOTALS[1], 11);
  // Card 11 is a jack worth ten, so 8 and 11 make 18; the other hand has an eight and a three, 11.
  EXPECT_EQ(after.TOTALS2[1], 18);
  EXPECT_EQ(after.SPLIT, PLAYING_SECOND);
  EXPECT_EQ(after.MONEY, 80);
  EXPECT_EQ(table().ACTIONS[1], 2);  // the turn goes on with the second hand
  EXPECT_EQ(score_at(screens::OWNPLACE), "    11");  // not the pair's 16
  EXPECT_EQ(score_at(screens::SECONDHANDPLACE), "    18");
  EXPECT_FALSE(split_pair(key, player_key(1), 10, 1, p));  // no split of a split
}

// Cards 1 and 40 are both aces. Here the turn moves to seat 2 inside split_pair itself, unlike the
// eights above.
TEST_F(TurnMovesTest, SplitAcesTakeOneCardEachAndTheTurnPasses) {
  put_shoe({13, 9});
  store::PLAYERREC p = holding(hand({1, 40}));
  ASSERT_TRUE(split_pair(key, player_key(1), 10, 1, p));
  EXPECT_EQ(player(1).CARDS, hand({40, 13}));
  EXPECT_EQ(player(1).CARDS2, hand({1, 9}));
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));
}

// Two fives total 10 and are a pair, so the bank of 9 is the only thing that rules out either
// move.
TEST_F(TurnMovesTest, NoDoubleOrSplitWithOneUnitLessThanTheBet) {
  put_shoe({10, 10});
  store::PLAYERREC p = holding(hand({5, 18}));
  change_player(1, [](store::PLAYERREC& rec) { rec.MONEY = 9; });
  p = player(1);
  EXPECT_FALSE(double_down(key, player_key(1), 10, 1, p));
  EXPECT_FALSE(split_pair(key, player_key(1), 10, 1, p));
  EXPECT_EQ(player(1).CARDS, hand({5, 18}));
  EXPECT_EQ(player(1).MONEY, 9);
}

// The turn can be taken from the seat (its time ran out, another node ended
// it) between the beat's read and the caller's choice: the choice draws no
// card and takes no money.
TEST_F(TurnMovesTest, AMoveAfterTheTurnWasTakenChangesNothing) {
  // The shoe is stocked, so an unchanged TOPCARD cannot be put down to a lack of cards.
  put_shoe({10, 10, 10});
  change_table([](store::GAMEREC& t) { t.ACTIONS.items = {0, 2, 0, 0, 0}; });
  const std::int16_t top = table().TOPCARD;
  const struct {
    const char* what;
    std::function<void(store::PLAYERREC&)> move;
  } cases[] = {
      {"hit", [&](store::PLAYERREC& p) { hit(key, player_key(1), 1, p); }},
      {"double", [&](store::PLAYERREC& p) { EXPECT_FALSE(double_down(key, player_key(1), 10, 1, p)); }},
      {"split", [&](store::PLAYERREC& p) { EXPECT_FALSE(split_pair(key, player_key(1), 10, 1, p)); }},
  };
  for (const auto& c : cases) {
    // Two fives would allow a hit, a double and a split alike, which leaves the lost turn as the
    // one reason for each refusal.
    store::PLAYERREC p = holding(hand({5, 18}));
    const store::PLAYERREC before = player(1);
    c.move(p);
    EXPECT_EQ(player(1), before) << c.what;
    EXPECT_EQ(table().TOPCARD, top) << c.what;
    EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0})) << c.what;
  }
}

}  // namespace
}  // namespace game::engine
