#include "game/engine/pay_me.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"
#include "game/engine/settlement.h"
#include "screens/ansi/ansi_screen_test_support.h"

namespace game::engine {
namespace {

using testing::hand;

constexpr char kFanfare[] = "!|1\x1b" "0000$MUSIC$";
constexpr char kAlarm[] = "!|1\x1b" "0000$ALARM$";

class PayMeTest : public testing::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    seat_players({0, 0, 0});
    set_phase(SETTLEMENT, {10, 10, 10});
    change_table([](store::GAMEREC& t) {
      t.CARDS = hand({10, 8});  // the dealer stands on 18
      t.SAVEACT.items = {1, 1, 1, 0, 0};
      t.ACTIONS = t.SAVEACT;
    });
    hold(1, hand({10, 9}), HAND_LIVE);      // wins
    hold(2, hand({10, 5, 3}), HAND_LIVE);   // pushes
    hold(3, hand({10, 5, 13}), HAND_BUST);  // loses
  }
  // The seat's step at a beat, and every card of the dealer's turned up
  // after it as the play cycle turns them.
  void pay(std::uint8_t seat) {
    std::optional<Settling> settling;
    PAY_ME(key, player_key(seat), static_cast<std::int16_t>(10 + seat), seat, settling);
    while (settling) turn_next_card(settling);
  }
  void hold(std::uint8_t seat, store::DATXBBB cards, std::uint8_t status) {
    change_player(seat, [&](store::PLAYERREC& p) {
      p.CARDS = cards;
      p.STATUS = status;
    });
  }
};

TEST_F(PayMeTest, EachSeatIsPaidOnceAndTheLastReturnsTheTableToPhaseZero) {
  door::MemoryCallerIo& line = screens::test::start_visit(door::kGraphicsRip);
  pay(1);
  EXPECT_EQ(player(1).MONEY, 20);
  EXPECT_NE(line.output.find(kFanfare), std::string::npos);
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{0, 1, 1, 0, 0}));
  pay(1);  // the next beat: already paid
  EXPECT_EQ(player(1).MONEY, 20);

  line.output.clear();
  pay(2);
  EXPECT_EQ(player(2).MONEY, 10);
  EXPECT_EQ(line.output.find(kFanfare), std::string::npos);  // the stake back is no win
  EXPECT_EQ(line.output.find(kAlarm), std::string::npos);

  pay(3);
  EXPECT_EQ(player(3).MONEY, 0);
  EXPECT_NE(line.output.find(kAlarm), std::string::npos);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, BETWEEN_ROUNDS);
  EXPECT_EQ(t.BETS[1], 0);
  EXPECT_EQ(t.CARDS, hand({}));
}

// A win on a bank near the most its field holds fills the bank and stays
// a win; it never wraps to a debt.
TEST_F(PayMeTest, AWinOnAFullBankStopsAtTheMostTheBankHolds) {
  change_player(1, [](store::PLAYERREC& p) { p.MONEY = 2147483640; });  // wins 20
  door::MemoryCallerIo& line = screens::test::start_visit(door::kGraphicsRip);
  pay(1);
  EXPECT_EQ(player(1).MONEY, 2147483647);
  EXPECT_NE(line.output.find(kFanfare), std::string::npos);
}

// An ANSI caller reads the result: a win, the stake back, nothing back.
TEST_F(PayMeTest, AnAnsiCallerReadsWhatCameBack) {
  const std::pair<std::uint8_t, const char*> seats[] = {
      {1, "You win! 20 goes to your bank."},
      {2, "10 comes back to your bank."},
      {3, "The dealer takes this round."},
  };
  for (const auto& [seat, text] : seats) {
    SCOPED_TRACE(text);
    door::MemoryCallerIo& line = screens::test::start_visit(door::kGraphicsAnsi);
    pay(seat);
    screens::test::AnsiScreen screen;
    screen.feed(line.output);
    EXPECT_NE(screen.find(text).first, 0);
  }
}

TEST_F(PayMeTest, ASeatNotCollectingIsSkippedOnceTheDeadlineIsWellPast) {
  screens::test::start_visit(door::kGraphicsAnsi);
  change_table([](store::GAMEREC& t) { t.IMPULSE[1] = screens::TIMESTAMP() - 6; });  // W = 5
  pay(1);
  EXPECT_EQ(player(1).MONEY, 0);  // the phase ended before this seat's turn to collect
  EXPECT_EQ(table().FUNC, BETWEEN_ROUNDS);
}

TEST_F(PayMeTest, TheDealersDrawnCardsAndADoubledCardAreTurnedUp) {
  screens::test::AnsiScreen screen;
  door::MemoryCallerIo& line = screens::test::start_visit(door::kGraphicsAnsi);
  change_table([](store::GAMEREC& t) { t.CARDS = hand({10, 4, 5}); });
  hold(1, hand({6, 5, 10}), HAND_DOUBLED);
  pay(1);
  EXPECT_EQ(player(1).MONEY, 40);
  screen.feed(line.output);
  EXPECT_EQ(screen.faults(), std::vector<std::string>{});
  EXPECT_NE(screen.find("19").first, 0);  // the dealer's total after the third card
  EXPECT_NE(screen.find("21").first, 0);  // the doubled hand
}

// The payment is made at once and the dealer's drawn cards are turned one
// per call; the seat is settled, and the phase may end, only after the last.
TEST_F(PayMeTest, TheDealersCardsAreTurnedOneAtATimeAndTheSeatSettledAfterTheLast) {
  door::MemoryCallerIo& line = screens::test::start_visit(door::kGraphicsAnsi);
  change_table([](store::GAMEREC& t) { t.CARDS = hand({10, 2, 3, 3}); });  // 12, 15, 18
  std::optional<Settling> settling;
  PAY_ME(key, player_key(1), 11, 1, settling);
  ASSERT_TRUE(settling.has_value());
  EXPECT_EQ(player(1).MONEY, 20) << "paid before the cards are turned";
  for (const char* total : {"15", "18"}) {
    EXPECT_EQ(table().ACTIONS[1], 1) << "not settled while cards are still to turn";
    line.output.clear();
    turn_next_card(settling);
    screens::test::AnsiScreen screen;
    screen.feed(line.output);
    EXPECT_NE(screen.find(total).first, 0) << total;
  }
  EXPECT_FALSE(settling.has_value());
  EXPECT_EQ(table().ACTIONS[1], 0);
  EXPECT_EQ(player(1).MONEY, 20) << "paid once";
}

}  // namespace
}  // namespace game::engine
