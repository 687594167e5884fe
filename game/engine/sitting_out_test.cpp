/*
 * Runs follow_round_without_hand on stored table and player records and checks what reaches the
 * caller's ANSI output. One test takes a list of phases, each on a fresh picture, and beats twice
 * to see that nothing is drawn again. The other stays on one picture from the turns through the
 * settlement into the next round. Both lean on the function's memory of what it has drawn, which
 * outlives a beat.
 */
#include "game/engine/sitting_out.h"

#include <gtest/gtest.h>

#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"
#include "game/engine/settlement.h"
#include "game/engine/table_picture.h"
#include "screens/ansi/ansi_screen_test_support.h"

namespace game::engine {
namespace {

using testing::hand;

constexpr char kSitOut[] = "You sit this round out";

// Seat 1 is this node's caller; seat 2 plays the round.
class SittingOutTest : public testing::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    seat_players({100, 100});
    memory = &screens::test::start_visit(door::kGraphicsAnsi);
  }
  // What the caller is shown at a beat that finds the table so.
  std::string beat() {
    // Leaves only this beat's output to return. What the function remembers having drawn is not
    // reset here, so a second beat on the same table tests that memory.
    memory->output.clear();
    store::GAMEREC t = table();
    follow_round_without_hand(t, 1, player_key(1));
    return memory->output;
  }
  door::MemoryCallerIo* memory = nullptr;
};

TEST_F(SittingOutTest, ACallerWithoutAHandIsShownTheDealAndTheEndOfTheRoundOnce) {
  // own_part and holds_hand together pick the outcome: a pending part means the seat's own step
  // does the telling, and a held hand without one means a surrender. The totals follow from the
  // cards: a king (13) and a 9 make 10 + 9 = 19, and with a 6 as well 25, over 21, a bust.
  const struct {
    const char* what;
    std::uint8_t phase;
    std::uint8_t own_part;  // SAVEACT of the caller's seat
    bool holds_hand;
    store::DATXBBB dealer;
    std::uint8_t dealer_blackjack;
    const char* shown;  // nullptr: nothing
  } cases[] = {
      {"dealt in, the turns", TURNS, MUST_ACT, true, hand({13, 9}), 0, nullptr},
      {"no bet, the turns", TURNS, NOTHING_PENDING, false, hand({13, 9}), 0, kSitOut},
      {"no bet, the offers", INSURANCE_SURRENDER, NOTHING_PENDING, false, hand({13, 9}), 0, kSitOut},
      {"surrendered, the turns", TURNS, NOTHING_PENDING, true, hand({13, 9}), 0, nullptr},
      {"dealt in, the settlement", SETTLEMENT, MUST_ACT, true, hand({13, 9}), 0, nullptr},
      {"no bet, the settlement", SETTLEMENT, NOTHING_PENDING, false, hand({13, 9}), 0,
       "Round over: the dealer has \x1b[1;37m19"},
      {"surrendered, the settlement", SETTLEMENT, NOTHING_PENDING, true, hand({13, 9}), 0, nullptr},
      {"surrendered, no hand left", NO_BETS, NOTHING_PENDING, true, hand({13, 6}), 0, nullptr},
      {"the dealer's blackjack", SETTLEMENT, NOTHING_PENDING, false, hand({1, 13}),
       DEALER_BLACKJACK, "Round over: the dealer has blackjack."},
      {"the dealer busts", SETTLEMENT, NOTHING_PENDING, false, hand({13, 6, 9}), 0,
       "Round over: the dealer busts with \x1b[1;37m25"},
      {"every hand bust", ALL_BUST, NOTHING_PENDING, false, hand({13, 6}), 0,
       "Round over: every hand went bust."},
      {"no hand left to play", NO_BETS, NOTHING_PENDING, false, hand({13, 6}), 0,
       "Round over: no hand was left to play."},
      {"between rounds", BETWEEN_ROUNDS, NOTHING_PENDING, false, hand({}), 0, nullptr},
  };
  for (const auto& c : cases) {
    // The new picture number resets the function's memory; without it the end shown in one case
    // would silence the cases after it.
    show_table_picture();  // a round drawn afresh
    set_phase(c.phase, {0, 10});
    change_table([&](store::GAMEREC& t) {
      t.CARDS = c.dealer;
      t.BLACKJACK = c.dealer_blackjack;
      t.SAVEACT.items = {c.own_part, MUST_ACT, 0, 0, 0};
    });
    // Slot 1 of the player's cards is what tells a surrender from no bet, since both leave SAVEACT
    // at NOTHING_PENDING.
    change_player(1, [&](store::PLAYERREC& p) { p.CARDS = c.holds_hand ? hand({10, 6}) : hand({}); });
    const std::string first = beat();
    if (c.shown == nullptr) {
      EXPECT_TRUE(first.empty()) << c.what;
    } else {
      EXPECT_NE(first.find(c.shown), std::string::npos) << c.what;
    }
    EXPECT_TRUE(beat().empty()) << c.what << ": drawn twice";
  }
}

TEST_F(SittingOutTest, TheDealerIsTurnedOverAtTheEndAndTheNextRoundIsFollowedAfresh) {
  show_table_picture();
  set_phase(TURNS, {0, 10});
  change_table([](store::GAMEREC& t) {
    t.CARDS = hand({13, 9});
    t.SAVEACT.items = {0, MUST_ACT, 0, 0, 0};
  });
  // One screen is fed by both beats, so the second has to draw over the card back that the first
  // one left.
  screens::test::AnsiScreen screen;
  screen.feed(beat());
  EXPECT_NE(screen.find("\xB1\xB1").first, 0) << "the hole card face down";
  EXPECT_NE(screen.find("9\x05").first, 0) << "the up card";
  // Same picture, deal already shown: this beat skips drawing the deal and only turns the hand
  // over.
  change_table([](store::GAMEREC& t) { t.FUNC = SETTLEMENT; });
  screen.feed(beat());
  EXPECT_EQ(screen.find("\xB1\xB1").first, 0) << "the hole card still down";
  EXPECT_NE(screen.find("K\x05").first, 0);

  // A betting beat draws nothing but forgets the finished round; without it the turns below would
  // stay silent on this unchanged picture.
  change_table([](store::GAMEREC& t) { t.FUNC = BETTING; });
  EXPECT_TRUE(beat().empty());
  change_table([](store::GAMEREC& t) { t.FUNC = TURNS; });
  EXPECT_NE(beat().find(kSitOut), std::string::npos) << "the next round";
}

}  // namespace
}  // namespace game::engine
