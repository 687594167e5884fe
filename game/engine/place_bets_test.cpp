#include "game/engine/place_bets.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/engine/dealer_cycle.h"
#include "game/engine/engine_fixture.h"
#include "game/engine/engine_state.h"
#include "screens/ansi/ansi_screen_test_support.h"
#include "screens/rip/rip_check.h"
#include "game/engine/phases.h"
#include "screens/clock_service.h"

namespace game::engine {
namespace {

class BetRecordTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    seat({21, 22, 23});
    change_table([](store::GAMEREC& t) {
      t.FUNC = BETTING;
      t.IMPULSE[1] = screens::TIMESTAMP() + 100;
      t.IMPULSE[2] = screens::DATESTAMP();
    });
  }
};

TEST_F(BetRecordTest, TheBetThatCompletesTheTableEndsTheBettingAtOnce) {
  std::uint8_t ok = 0;
  GAMEBETUPDATE(key, 1, 10, 21, ok);
  EXPECT_EQ(ok, 1);
  GAMEBETUPDATE(key, 3, 30, 23, ok);
  EXPECT_EQ(table().FUNC, BETTING);  // seat 2 has not bet
  GAMEBETUPDATE(key, 2, 20, 22, ok);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, DEALING);
  EXPECT_EQ(t.BETS.items, (std::array<std::int16_t, 5>{10, 20, 30, 0, 0}));
}

TEST_F(BetRecordTest, ABetIsTakenOnlyWhileTheSeatMayStillBet) {
  const struct {
    const char* what;
    std::function<void(store::GAMEREC&)> change;
    std::int16_t player;
  } cases[] = {
      {"the deal has begun", [](store::GAMEREC& t) { t.FUNC = DEALING; }, 21},
      {"the betting time is up", [](store::GAMEREC& t) { t.IMPULSE[1] -= 101; }, 21},
      {"the seat has bet already", [](store::GAMEREC& t) { t.BETS[1] = 5; }, 21},
      {"the seat was given up and taken by another", [](store::GAMEREC& t) { t.CHAIRS[1] = 29; },
       21},
  };
  for (const auto& c : cases) {
    const store::GAMEREC before = table();
    change_table(c.change);
    const store::GAMEREC changed = table();
    std::uint8_t ok = 1;
    GAMEBETUPDATE(key, 1, 10, c.player, ok);
    EXPECT_EQ(ok, 0) << c.what;
    EXPECT_EQ(table(), changed) << c.what;
    change_table([&](store::GAMEREC& t) { t = before; });
  }
  std::uint8_t ok = 1;
  GAMEBETUPDATE(store::table_key(3), 1, 10, 21, ok);  // no such table
  EXPECT_EQ(ok, 0);
  expect_sound();
}

// Seat 1 has bet; the betting must end without the node of a seat that
// has not (it left, or it is busy or gone).
TEST_F(BetRecordTest, ASeatThatHasBetEndsTheBettingWhenItIsDue) {
  std::uint8_t ok = 0;
  GAMEBETUPDATE(key, 1, 10, 21, ok);
  ASSERT_EQ(ok, 1);
  CycleState c;
  c.table_key = key;
  c.seat = 1;
  c.player_no = 21;
  screens::test::start_visit(door::kGraphicsAnsi, "");
  DEALERCYCLE(c);
  EXPECT_EQ(table().FUNC, BETTING) << "seats 2 and 3 still have time to bet";

  change_table([](store::GAMEREC& t) { t.CHAIRS[2] = 0; t.CHAIRS[3] = 0; });  // both left
  DEALERCYCLE(c);
  EXPECT_EQ(table().FUNC, DEALING) << "every seat still taken has bet";

  change_table([](store::GAMEREC& t) {
    t.FUNC = BETTING;
    t.CHAIRS[2] = 22;
    t.IMPULSE[1] = screens::TIMESTAMP() - 1;
  });
  DEALERCYCLE(c);
  EXPECT_EQ(table().FUNC, DEALING) << "the betting time is up";
}

// A seated caller's bet taken from the bank through the entry, the keys
// fed one at a time as the play cycle reads them.
class PlaceBetsTest : public BetRecordTest {
 protected:
  void SetUp() override {
    BetRecordTest::SetUp();
    add_player(21, 500);
    store::PLAYERREC p = player(21);
    p.STATUS = 3;
    p.SPLIT = 2;
    p.CARDS2[1] = 9;
    p.INSURANCE = 1;
    bool ok = false;
    store::UPDATEPLAYER(p, ok);
    store::IN100(21, c.player_key);
    c.table_key = key;
    c.player_no = 21;
    c.limit = 100;
    c.seat = 1;
    c.bank = 500;
  }
  // The step opens the entry; the keys go to it while it is open.
  void place_bet(std::uint8_t graphics, const std::string& keys) {
    memory = &screens::test::start_visit(graphics, "");
    memory->output.clear();
    PLACE_BETS(key, c.player_key, 21, limit, 1, c.bank, c.pending_key, false, c.bet_entry);
    type(keys);
  }
  void type(const std::string& keys) {
    for (const char typed : keys) {
      if (!c.bet_entry) break;
      if (const char handed = bet_entry_key(c, typed)) c.pending_key = handed;
    }
  }
  std::string screen_text() {
    screens::test::AnsiScreen screen;
    screen.feed(memory->output);
    std::string all;
    for (int row = 1; row <= screens::test::AnsiScreen::kRows; ++row) all += screen.row_text(row) + "\n";
    return all;
  }
  void set_bank(std::int32_t money) {
    store::PLAYERREC p = player(21);
    p.MONEY = money;
    bool ok = false;
    store::UPDATEPLAYER(p, ok);
  }
  CycleState c;
  std::int16_t limit = 100;
  door::MemoryCallerIo* memory = nullptr;
};

TEST_F(PlaceBetsTest, ABetLeavesTheBankAndClearsTheRound) {
  place_bet(door::kGraphicsAnsi, "25\r");
  EXPECT_FALSE(c.bet_entry.has_value());
  EXPECT_EQ(table().BETS[1], 25);
  const store::PLAYERREC p = player(21);
  EXPECT_EQ(p.MONEY, 475);
  EXPECT_EQ(c.bank, 475);
  EXPECT_EQ(p.STATUS, 0);
  EXPECT_EQ(p.SPLIT, 0);
  EXPECT_EQ(p.CARDS2[1], 0);
  EXPECT_EQ(p.INSURANCE, 0);
  EXPECT_EQ(c.pending_key, 0);
}

// Once the bet is in, the caller sees it and whom the table still waits
// for, drawn again only when that changes, until every bet is in.
TEST_F(PlaceBetsTest, ABetPlacedShowsItselfAndTheSeatsStillBetting) {
  add_player(22, 100);  // seat 3's player has no record: it is named by its seat
  place_bet(door::kGraphicsAnsi, "25\r");
  EXPECT_NE(screen_text().find("Bet: 25"), std::string::npos);
  EXPECT_NE(memory->output.find("Alias 22 and seat 3"), std::string::npos);
  EXPECT_EQ(memory->output.find("Bets are in"), std::string::npos);
  const auto beat = [&] {
    memory->output.clear();
    PLACE_BETS(key, c.player_key, 21, limit, 1, c.bank, c.pending_key, false, c.bet_entry);
    return memory->output;
  };
  EXPECT_TRUE(beat().empty()) << "nothing changed, nothing drawn";
  std::uint8_t ok = 0;
  GAMEBETUPDATE(key, 2, 10, 22, ok);
  EXPECT_NE(beat().find("Waiting for \x1b[1;37mseat 3\x1b"), std::string::npos);
  change_table([](store::GAMEREC& t) { t.IMPULSE[1] -= 101; });  // the betting time is up
  EXPECT_NE(beat().find("Bets are in."), std::string::npos);
}

// Leaving, the help and the chat close the entry without a bet and go to
// the cycle; the entry opens afresh at a beat after them.
TEST_F(PlaceBetsTest, QuittingOrACommandClosesTheEntryWithoutABet) {
  const std::pair<const char*, char> cases[] = {{"2X", 'X'}, {"1x", 'X'}, {"\x1b", 'X'}, {"12?", '?'}};
  for (const auto& [keys, handed] : cases) {
    c.pending_key = 0;
    place_bet(door::kGraphicsAnsi, keys);
    EXPECT_FALSE(c.bet_entry.has_value()) << keys;
    EXPECT_EQ(c.pending_key, handed) << keys;
    EXPECT_EQ(table().BETS[1], 0) << keys;
    EXPECT_EQ(player(21).MONEY, 500) << keys;
    EXPECT_EQ(player(21).STATUS, 3) << keys << ": the record is not written";
  }
}

// The prompt offers what the bank allows; an amount outside it is wiped
// with a beep and a line saying why, and the entry stays open.
TEST_F(PlaceBetsTest, ARefusedAmountIsWipedWithABeepAndTheReasonAndTheEntryStaysOpen) {
  set_bank(60);
  limit = 1000;  // bets of 10 to 1,000; the bank allows 10 to 60
  place_bet(door::kGraphicsAnsi, "");
  EXPECT_NE(screen_text().find("Place your bet, 10 to 60 "), std::string::npos) << screen_text();
  const std::pair<const char*, const char*> cases[] = {
      {"75\r", "75 is more than your bank allows: 60 at the most."},
      {"2000\r", "2,000 is above the table's limit of 1,000."},
      {"9\r", "9 is below the least bet of 10."},
  };
  for (const auto& [keys, why] : cases) {
    memory->output.clear();
    type(keys);
    EXPECT_TRUE(c.bet_entry.has_value()) << keys;
    EXPECT_TRUE(c.bet_entry->field.typed.empty()) << keys;
    EXPECT_NE(memory->output.find('\a'), std::string::npos) << keys;
    EXPECT_NE(screen_text().find(why), std::string::npos) << keys << "\n" << screen_text();
  }
  EXPECT_EQ(table().BETS[1], 0);
  type("60\r");
  EXPECT_EQ(table().BETS[1], 60);
  EXPECT_EQ(player(21).MONEY, 0);
}

TEST_F(PlaceBetsTest, NoEntryOnceTheBettingTimeIsOver) {
  change_table([](store::GAMEREC& t) { t.IMPULSE[1] = screens::TIMESTAMP() - 1; });
  place_bet(door::kGraphicsAnsi, "25\r");
  EXPECT_FALSE(c.bet_entry.has_value());
  EXPECT_EQ(table().FUNC, DEALING);
  EXPECT_EQ(table().BETS[1], 0);
  EXPECT_EQ(player(21).MONEY, 500);
}

// The table beats on while the entry is open: the digits typed stay in the
// field across a beat, and the beat that finds the betting over closes the
// entry without a bet.
TEST_F(PlaceBetsTest, TheEntryLivesAcrossBeatsUntilTheBettingEnds) {
  memory = &screens::test::start_visit(door::kGraphicsAnsi, "");
  DEALERCYCLE(c);
  ASSERT_TRUE(c.bet_entry.has_value());
  type("2");
  DEALERCYCLE(c);
  after_beat_in_entry(*c.bet_entry);
  type("5");
  EXPECT_EQ(c.bet_entry->field.typed, "25");
  EXPECT_NE(screen_text().find("25"), std::string::npos);

  change_table([](store::GAMEREC& t) { t.IMPULSE[1] = screens::TIMESTAMP() - 1; });
  DEALERCYCLE(c);
  EXPECT_FALSE(c.bet_entry.has_value());
  EXPECT_EQ(table().FUNC, DEALING);
  EXPECT_EQ(table().BETS[1], 0);
  EXPECT_EQ(player(21).MONEY, 500);
  EXPECT_EQ(player(21).STATUS, 0) << "the last round is cleared as for no bet";
}

// A caller still in the entry when the betting ends, by the beat or by the
// Enter that comes after the deadline, is told the betting has closed
// rather than shown the screen of one who chose to sit out.
TEST_F(PlaceBetsTest, ABetTooLateIsToldTheBettingHasClosed) {
  const struct {
    const char* what;
    std::function<void(CycleState&)> after_deadline;
  } cases[] = {
      {"the beat closes the entry", [](CycleState& cycle) { DEALERCYCLE(cycle); }},
      {"Enter comes after the deadline", [this](CycleState&) { type("5\r"); }},
  };
  for (const auto& late : cases) {
    change_table([](store::GAMEREC& t) {
      t.FUNC = BETTING;
      t.IMPULSE[1] = screens::TIMESTAMP() + 100;
    });
    place_bet(door::kGraphicsAnsi, "2");
    ASSERT_TRUE(c.bet_entry.has_value()) << late.what;
    change_table([](store::GAMEREC& t) { t.IMPULSE[1] = screens::TIMESTAMP() - 1; });
    late.after_deadline(c);
    EXPECT_FALSE(c.bet_entry.has_value()) << late.what;
    EXPECT_EQ(table().BETS[1], 0) << late.what;
    EXPECT_EQ(player(21).MONEY, 500) << late.what;
    const std::string screen = screen_text();
    EXPECT_NE(screen.find("Betting has closed"), std::string::npos) << late.what << "\n" << screen;
  }
}

// Keys typed into a chat message are not a bet: the entry opens at the
// first beat after the message is sent or dropped. The betting's deadline
// still runs meanwhile.
TEST_F(PlaceBetsTest, WhileAMessageIsTypedTheBetEntryWaitsButTheDeadlineDoesNot) {
  c.keys_held = true;
  memory = &screens::test::start_visit(door::kGraphicsAnsi, "");
  DEALERCYCLE(c);
  EXPECT_EQ(memory->output.find("Place your bet"), std::string::npos);
  EXPECT_FALSE(c.bet_entry.has_value());
  EXPECT_EQ(table().FUNC, BETTING);

  c.keys_held = false;
  memory = &screens::test::start_visit(door::kGraphicsAnsi, "");
  DEALERCYCLE(c);
  EXPECT_NE(memory->output.find("Place your bet"), std::string::npos);
  type("25\r");
  EXPECT_EQ(table().BETS[1], 25);

  change_table([](store::GAMEREC& t) {
    t.BETS[1] = 0;
    t.IMPULSE[1] = screens::TIMESTAMP() - 1;
  });
  c.keys_held = true;
  DEALERCYCLE(c);
  EXPECT_EQ(table().FUNC, DEALING) << "an open message never holds the betting";
}

// A RIP terminal reads a command only at the start of a line: the digits'
// line ends before a beat's lines and after the entry.
TEST_F(PlaceBetsTest, RipLinesStartTheirOwnLineAroundTheEntry) {
  place_bet(door::kGraphicsRip, "2");
  memory->output.clear();
  before_beat_in_entry(*c.bet_entry);
  DEALERCYCLE(c);
  after_beat_in_entry(*c.bet_entry);
  type("5\r");
  EXPECT_EQ(table().BETS[1], 25);
  const std::string& out = memory->output;
  ASSERT_EQ(out.rfind("\r\n", 0), 0u) << "the line of digits ends before the beat's lines";
  const std::size_t echo = out.find("25\r\n");
  ASSERT_NE(echo, std::string::npos) << "the digits come back after the beat";
  for (const std::string& fault : screens::rip::check::parse(out.substr(echo + 4)).faults) {
    ADD_FAILURE() << fault;
  }
}

}  // namespace
}  // namespace game::engine
