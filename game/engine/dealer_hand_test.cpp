/*
 * Tests the dealer's hand at two levels. The DealerDrawTest cases call draw_dealer_hand on a
 * record in memory, with no files; the DealerPlayTest cases seat players in a stored table, set
 * the status of their hands and run the check or the whole step on it.
 */
#include "game/engine/dealer_hand.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"
#include "game/engine/settlement.h"

namespace game::engine {
namespace {

using testing::hand;

// Builds a record with just the dealer's cards and a shoe. Shoe slots count from 1, hence the i +
// 1, and TOPCARD 1 makes the first listed card the next one drawn.
store::GAMEREC dealer_with(store::DATXBBB dealt, const std::vector<int>& shoe) {
  store::GAMEREC rec;
  rec.CARDS = dealt;
  for (std::size_t i = 0; i < shoe.size(); ++i) {
    rec.SHOE[i + 1] = static_cast<std::uint8_t>(shoe[i]);
  }
  rec.TOPCARD = 1;
  return rec;
}

// Most shoes hold a card more than the dealer should take, so a draw too many would show in the
// cards as well as in the total.
TEST(DealerDrawTest, DrawsBelowSeventeenAndStandsOnEverySeventeen) {
  struct Case {
    const char* name;
    store::DATXBBB dealt;
    std::vector<int> shoe;
    store::DATXBBB after;
    std::uint8_t best;
  } cases[] = {
      {"soft 17 stands", hand({1, 6}), {5}, hand({1, 6}), 17},
      {"hard 17 stands", hand({10, 7}), {5}, hand({10, 7}), 17},
      {"soft 16, a king makes hard 16: draws again", hand({1, 5}), {13, 2, 9},
       hand({1, 5, 13, 2}), 18},
      {"ten and six, a king: bust", hand({10, 6}), {13, 9}, hand({10, 6, 13}), 26},
      {"two aces and a five: soft 17", hand({1, 14}), {5, 9}, hand({1, 14, 5}), 17},
      {"blackjack", hand({1, 13}), {5}, hand({1, 13}), 21},
  };
  for (const Case& c : cases) {
    store::GAMEREC rec = dealer_with(c.dealt, c.shoe);
    draw_dealer_hand(rec);
    EXPECT_EQ(rec.CARDS, c.after) << c.name;
    EXPECT_EQ(rec.TOTALD[1], c.best) << c.name;
    // After promotion only the best total is left, so the second entry must be empty even for a
    // soft hand.
    EXPECT_EQ(rec.TOTALD[2], 0) << c.name;
  }
}

TEST(DealerDrawTest, WithNoFreeSlotLeftTheDealerStandsOnWhatItHolds) {
  // Six aces (soft 16), a six (hard 12), then aces up to the tenth slot.
  store::GAMEREC rec = dealer_with(hand({1, 14}), {27, 40, 1, 14, 6, 27, 40, 1, 5});
  // Eight cards are drawn into slots 3 to 10. The hand is then nine aces and a six, 15 with each
  // ace as 1, since one ace as 11 would make 25.
  draw_dealer_hand(rec);
  EXPECT_EQ(rec.CARDS, hand({1, 14, 27, 40, 1, 14, 6, 27, 40, 1}));
  EXPECT_EQ(rec.TOTALD[1], 15);
  EXPECT_EQ(rec.TOPCARD, 9);  // the five stays in the shoe
}

class DealerPlayTest : public testing::RoundTest {
 protected:
  // Seat 3 is taken but has no bet, so it must not count as a hand. The dealer holds 15 and would
  // draw the 9 for 24, leaving the 4 in the shoe.
  void SetUp() override {
    RoundTest::SetUp();
    seat_players({100, 100, 100});
    set_phase(DEALERS_HAND, {10, 10, 0});
    change_table([](store::GAMEREC& t) {
      t.CARDS = hand({10, 5});
      t.SAVEACT.items = {1, 1, 0, 0, 0};
    });
    put_shoe({9, 4});
  }
  void hands(std::uint8_t first, std::uint8_t second) {
    change_player(1, [&](store::PLAYERREC& p) { p.STATUS = first; });
    change_player(2, [&](store::PLAYERREC& p) { p.STATUS = second; });
  }
};

TEST_F(DealerPlayTest, TheDealerDrawsOnceForAllAndSettlementFollows) {
  // One live hand is enough to make the dealer draw.
  hands(HAND_LIVE, HAND_BUST);
  DEALER_PLAY(key);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, SETTLEMENT);
  EXPECT_EQ(t.CARDS, hand({10, 5, 9}));
  EXPECT_EQ(t.TOTALD[1], 24);
  EXPECT_EQ(t.ACTIONS, t.SAVEACT);
  DEALER_PLAY(key);  // a second node in the same beat finds phase 7
  EXPECT_EQ(table(), t);
}

// A blackjack keeps the table going to settlement without a draw, while a 21 that is no blackjack
// still needs the dealer's full hand.
TEST_F(DealerPlayTest, EveryHandBustSkipsSettlementOnlyBlackjacksSkipTheDraw) {
  struct Case {
    std::uint8_t first, second;
    std::uint8_t all_bust, must_draw, next_phase;
  } cases[] = {
      {HAND_BUST, HAND_BUST, 1, 0, ALL_BUST},
      {HAND_BLACKJACK, HAND_BUST, 0, 0, SETTLEMENT},
      {HAND_BLACKJACK, HAND_21, 0, 1, SETTLEMENT},
      {HAND_DOUBLED, HAND_BUST, 0, 1, SETTLEMENT},
  };
  for (const Case& c : cases) {
    hands(c.first, c.second);
    // The 9 is neither answer, so a result that was not written would fail the comparison.
    std::uint8_t all_bust = 9;
    std::uint8_t must_draw = 9;
    CHECKPLAYERBUST(key, all_bust, must_draw);
    EXPECT_EQ(all_bust, c.all_bust) << int{c.first} << "/" << int{c.second};
    EXPECT_EQ(must_draw, c.must_draw) << int{c.first} << "/" << int{c.second};
  }
  hands(HAND_BUST, HAND_BUST);
  DEALER_PLAY(key);
  EXPECT_EQ(table().FUNC, ALL_BUST);
  // The dealer keeps the two cards dealt, as there is nobody left to draw against.
  EXPECT_EQ(table().CARDS, hand({10, 5}));
}

TEST_F(DealerPlayTest, ASplitPlayerIsOutOnlyWhenBothHandsAreBust) {
  hands(HAND_BUST, HAND_BUST);
  // The second hand now exists and its status is not yet bust, so player 1 is still in although
  // the first hand is lost.
  change_player(1, [](store::PLAYERREC& p) { p.CARDS2 = hand({8, 10}); });
  std::uint8_t all_bust = 9;
  std::uint8_t must_draw = 9;
  CHECKPLAYERBUST(key, all_bust, must_draw);
  EXPECT_EQ(all_bust, 0);
  EXPECT_EQ(must_draw, 1);
  // With both hands bust, and player 2 bust as well, no hand is left.
  change_player(1, [](store::PLAYERREC& p) { p.STATUS2 = HAND_BUST; });
  CHECKPLAYERBUST(key, all_bust, must_draw);
  EXPECT_EQ(all_bust, 1);
}

}  // namespace
}  // namespace game::engine
