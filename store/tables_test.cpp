/*
 * Runs the table operations on real files in a fresh directory and compares the stored records
 * afterwards. Most tests seat players through seat_of, adjust the record with table and put_table,
 * call one operation and read the table back. put_table needs an existing record, so a seat must
 * be taken first. Sound files are checked as well wherever records are added, removed or moved on.
 */
#include "store/tables.h"

#include <gtest/gtest.h>

#include "store/heartbeat.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/stamps.h"
#include "store/store_fixture.h"

namespace store {
namespace {

using TablesTest = testing::StoreTest;
const KEY1 T1 = table_key(1);

GAMEREC table() {
  GAMEREC rec;
  bool found = false;
  FINDGAME(T1, rec, found);
  EXPECT_TRUE(found);
  return rec;
}

// Puts a prepared table record in place, as the engine's own locked steps
// would have left it.
void put_table(const GAMEREC& rec) {
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    // A failed assertion leaves only this lambda, not the calling test.
    ASSERT_TRUE(t.find(T1));
    t.write(rec);
  });
}

std::uint8_t seat_of(std::int16_t player) {
  // 9 is no seat number, so a call that left `seat` unset would fail the comparison below.
  std::uint8_t seat = 9;
  bool ok = false;
  GAMESEAT(T1, player, seat, ok);
  // Holds for newcomers only: a player who is already seated gets his seat number together with ok
  // = false.
  EXPECT_EQ(ok, seat != 0) << player;
  return seat;
}

TEST_F(TablesTest, TheFirstPlayerMakesTheTableInPhaseZero) {
  bool open = false;
  FINDOPENSEAT(T1, 1, open);
  EXPECT_TRUE(open);
  EXPECT_EQ(seat_of(7), 1);
  const GAMEREC rec = table();
  EXPECT_EQ(rec.CODENO, "!");
  EXPECT_EQ(rec.CHAIRS.items, (std::array<std::int16_t, 5>{7, 0, 0, 0, 0}));
  EXPECT_EQ(rec.FUNC, 0);
  EXPECT_EQ(rec.TOPCARD, 0);
  // IMPULSE[1] is the deadline, IMPULSE[4] the time of the change and IMPULSE[2] its date.
  EXPECT_EQ(rec.IMPULSE[1], rec.IMPULSE[4] + 3);
  EXPECT_EQ(rec.IMPULSE[2], DATESTAMP2());
  // Record 0 counts towards the size, so one table makes 2.
  EXPECT_EQ(state.GAME.SIZE, 2);
  expect_sound();
}

TEST_F(TablesTest, SeatsFillFromTheLowestFreeAndAFullTableRefuses) {
  for (std::int16_t p : {11, 12, 13, 14}) seat_of(p);
  GIVEUPSEAT(T1, 13);  // seats 1, 2 and 4 taken
  // Seat 3 was just given up and lies below the untouched seat 5, so it is filled first.
  EXPECT_EQ(seat_of(15), 3);
  EXPECT_EQ(seat_of(16), 5);
  bool open = true;
  FINDOPENSEAT(T1, 1, open);
  EXPECT_FALSE(open);
  EXPECT_EQ(seat_of(17), 0);
  EXPECT_EQ(table().CHAIRS.items, (std::array<std::int16_t, 5>{11, 12, 15, 14, 16}));
  expect_sound();
}

TEST_F(TablesTest, APlayerAlreadySeatedIsRefusedAndKeepsTheSeat) {
  seat_of(21);
  seat_of(22);
  const GAMEREC before = table();
  // Both start with the opposite of the expected answer, so GAMESEAT has to set them.
  std::uint8_t seat = 0;
  bool ok = true;
  ::testing::internal::CaptureStderr();
  GAMESEAT(T1, 22, seat, ok);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Player already in game.\n");
  EXPECT_FALSE(ok);
  EXPECT_EQ(seat, 2);
  EXPECT_EQ(table(), before);
}

TEST_F(TablesTest, LeavingClearsTheSeatsRoundAndTheLastDeletesTheTable) {
  for (std::int16_t p : {31, 32, 33}) seat_of(p);
  // The phase stays 0, so no turn is passed on when player 32 leaves.
  GAMEREC rec = table();
  rec.BETS.items = {10, 20, 30, 0, 0};
  rec.ACTIONS.items = {1, 1, 1, 0, 0};
  rec.SAVEACT.items = {1, 1, 1, 0, 0};
  rec.DATA.items = {1, 2, 3, 4, 5, 6, 0, 0, 0, 0};
  put_table(rec);

  GIVEUPSEAT(T1, 32);
  rec = table();
  EXPECT_EQ(rec.CHAIRS.items, (std::array<std::int16_t, 5>{31, 0, 33, 0, 0}));
  EXPECT_EQ(rec.BETS.items, (std::array<std::int16_t, 5>{10, 0, 30, 0, 0}));
  EXPECT_EQ(rec.ACTIONS.items, (std::array<std::uint8_t, 5>{1, 0, 1, 0, 0}));
  EXPECT_EQ(rec.SAVEACT.items, (std::array<std::uint8_t, 5>{1, 0, 1, 0, 0}));
  // The record's arrays count from 1: DATA[3] is the third item.
  EXPECT_EQ(rec.DATA[3], 3);  // its cards stay

  // Player 33 still sits there after this call, so the table is written back; only the next call
  // finds nobody left and removes it.
  GIVEUPSEAT(T1, 31);
  GIVEUPSEAT(T1, 33);
  bool found = true;
  FINDGAME(T1, rec, found);
  EXPECT_FALSE(found);
  bool open = false;
  FINDOPENSEAT(T1, 1, open);
  EXPECT_TRUE(open);
  expect_sound();  // the record is on the free chain, its key gone
  EXPECT_EQ(seat_of(34), 1);  // a fresh table reuses the freed record
  // Still 2: the new table took the record from the free chain and the file did not grow.
  EXPECT_EQ(state.GAME.SIZE, 2);
  expect_sound();
}

TEST_F(TablesTest, LeavingOnOnesTurnPassesItToTheNextWaitingSeat) {
  for (std::int16_t p : {41, 42, 43, 44, 45}) seat_of(p);
  state.WAITPERIOD = 7;
  GAMEREC rec = table();
  rec.FUNC = 5;
  // Seat 2 has the turn, while seats 3 and 5 wait for theirs.
  rec.ACTIONS.items = {0, 2, 1, 0, 1};
  // An old deadline, which passing the turn must replace.
  rec.IMPULSE[1] = 12;
  put_table(rec);

  GIVEUPSEAT(T1, 42);
  rec = table();
  EXPECT_EQ(rec.ACTIONS.items, (std::array<std::uint8_t, 5>{0, 0, 2, 0, 1}));
  // With a wait of 7 seconds the new turn gets 3 * 7 + 15 = 36 seconds from the moment of the
  // change.
  EXPECT_EQ(rec.IMPULSE[1], rec.IMPULSE[4] + 3 * 7 + 15);
  EXPECT_EQ(rec.IMPULSE[2], DATESTAMP2());

  GIVEUPSEAT(T1, 41);  // did not hold the turn: nothing passes
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{0, 0, 2, 0, 1}));
}

TEST_F(TablesTest, LeavingRestoresTheShareRetrySettingEvenWithoutATable) {
  state.CPAUSE = 16;
  state.CRETRY = 16;
  // The locked step returns early without a record, but the setting is restored after it, outside
  // the step.
  GIVEUPSEAT(T1, 99);
  EXPECT_EQ(state.CPAUSE, 1);
  EXPECT_EQ(state.CRETRY, 3);
  EXPECT_EQ(state.RETRYAX, 0);
}

TEST_F(TablesTest, SeatCleanUpsChangeOnlyTheirSeat) {
  seat_of(51);
  seat_of(52);
  GAMEREC rec = table();
  rec.FUNC = 4;
  // Nobody sits in seat 3; its bet of 30 is there to show that neighbouring values survive.
  rec.BETS.items = {10, 20, 30, 0, 0};
  rec.ACTIONS.items = {1, 1, 0, 0, 0};
  rec.SAVEACT.items = {1, 1, 1, 0, 0};
  put_table(rec);

  bool ok = false;
  UPGAMENOBET(T1, 2, 4, ok);
  EXPECT_TRUE(ok);
  rec = table();
  EXPECT_EQ(rec.BETS.items, (std::array<std::int16_t, 5>{10, 0, 30, 0, 0}));
  EXPECT_EQ(rec.ACTIONS.items, (std::array<std::uint8_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(rec.SAVEACT.items, (std::array<std::uint8_t, 5>{1, 0, 1, 0, 0}));

  // `ok` is still true from the call above, so false here shows that it is cleared even when no
  // table is found.
  UPGAMENOBET(table_key(2), 1, 4, ok);
  EXPECT_FALSE(ok);
  UPGAMENOBET(T1, 1, 5, ok);  // the table has left the phase asked about
  EXPECT_FALSE(ok);
  UPGAMENOBET(T1, 3, 4, ok);  // the seat has already done its part
  EXPECT_FALSE(ok);
  for (std::uint8_t seat : {0, 6}) {  // no such seat: nothing changes
    UPGAMENOBET(T1, seat, 4, ok);
    EXPECT_FALSE(ok);
  }
  EXPECT_EQ(table(), rec);
  expect_sound();
}

TEST_F(TablesTest, TheHeartbeatMovesTheStoredTableOnlyFromItsOwnPhase) {
  seat_of(61);
  GAMEREC rec = table();
  rec.FUNC = 7;
  rec.BETS[1] = 50;
  rec.SAVEACT[1] = 1;
  rec.CARDS[1] = 13;
  rec.IMPULSE[1] = 1000;
  rec.IMPULSE[2] = 20240301;
  put_table(rec);

  // Force does not help when the phase asked about is not the stored one.
  IMPULSEUPDATE(T1, 6, true, 2000, 20240301);  // another phase: no change
  EXPECT_EQ(table(), rec);
  IMPULSEUPDATE(T1, 7, false, 999, 20240301);  // before the deadline
  EXPECT_EQ(table(), rec);

  // The deadline itself already counts as time up: 1000 moves the table, 999 did not.
  IMPULSEUPDATE(T1, 7, false, 1000, 20240301);
  rec = table();
  EXPECT_EQ(rec.FUNC, 0);
  EXPECT_EQ(rec.BETS[1], 0);
  EXPECT_EQ(rec.SAVEACT[1], 0);
  EXPECT_EQ(rec.CARDS[1], 0);
  EXPECT_EQ(rec.IMPULSE[1], 1000 + 5);  // now + W, the time-out of phase 7
  EXPECT_EQ(rec.CHAIRS[1], 61);

  rec.FUNC = 99;
  rec.IMPULSE[1] = 50000;
  put_table(rec);
  // The deadline of 50000 is far off, yet a code above 7 is due at once. The new deadline is 2000
  // + 5.
  IMPULSEUPDATE(T1, 99, false, 2000, 20240301);  // short-cut code: at once
  rec = table();
  EXPECT_EQ(rec.FUNC, 0);
  EXPECT_EQ(rec.IMPULSE[1], 2005);

  // A heartbeat for a table without a record must not create one.
  IMPULSEUPDATE(table_key(2), 0, true, 2000, 20240301);  // no such table
  expect_sound();
}

TEST_F(TablesTest, TheHeartbeatAsksItsForceOfTheRecordReadUnderTheLock) {
  seat_of(61);
  GAMEREC rec = table();
  rec.FUNC = 1;
  rec.IMPULSE[1] = 5000;
  rec.IMPULSE[2] = 20240301;
  put_table(rec);
  const auto seat_one_bet = [](const GAMEREC& stored) { return stored.BETS[1] > 0; };

  // The predicate sees a bet of 0 and 2000 is before the deadline of 5000, so neither reason to
  // move applies.
  impulse_update_if(T1, 1, seat_one_bet, 2000, 20240301);  // no bet stored, time not up
  EXPECT_EQ(table(), rec);

  rec.BETS[1] = 20;  // the bet another node made since this node looked
  put_table(rec);
  // The time is still 2000, so only the stored bet of 20 can have moved the table to phase 2.
  impulse_update_if(T1, 1, seat_one_bet, 2000, 20240301);
  EXPECT_EQ(table().FUNC, 2);
  expect_sound();
}

}  // namespace
}  // namespace store
