/*
 * Runs the phase-ending calls against a stored table and checks the record they leave. The
 * fixture's set puts a chosen phase and action codes on a table with three dealt-in seats, and the
 * tests then make calls in the orders that several nodes might. The deadline is kept well ahead,
 * so a phase that ends here does so because no code is left, not because time ran out.
 */
#include "game/engine/phase_end.h"

#include <gtest/gtest.h>

#include "game/engine/engine_fixture.h"
#include "game/engine/phases.h"
#include "screens/clock_service.h"

namespace game::engine {
namespace {

class PhaseEndTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    seat({11, 12, 13});
  }
  void set(std::uint8_t func, std::array<std::uint8_t, 5> actions) {
    change_table([&](store::GAMEREC& t) {
      t.FUNC = func;
      t.ACTIONS.items = actions;
      t.SAVEACT.items = {1, 1, 1, 0, 0};
      t.BETS.items = {10, 10, 10, 0, 0};
      t.IMPULSE[1] = screens::TIMESTAMP() + 100;  // far from its deadline
      t.IMPULSE[2] = screens::DATESTAMP();
    });
  }
};

TEST_F(PhaseEndTest, APhaseEndsOnceNoSeatHasAnythingPending) {
  set(PICKING_UP, {0, 1, 0, 0, 0});
  // 9 is neither possible answer, so the 1 below must have been written by the call.
  std::uint8_t pending = 9;
  CHECKACTION_END(key, PICKING_UP, pending);
  EXPECT_EQ(pending, 1);
  EXPECT_EQ(table().FUNC, PICKING_UP);

  set(PICKING_UP, {0, 0, 0, 0, 0});
  CHECKACTION_END(key, INSURANCE_SURRENDER, pending);  // another phase: left alone
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(table().FUNC, PICKING_UP);
  CHECKACTION_END(key, PICKING_UP, pending);
  EXPECT_EQ(pending, 0);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, INSURANCE_SURRENDER);
  EXPECT_EQ(t.ACTIONS, t.SAVEACT);  // every dealt-in seat is asked again
  EXPECT_EQ(t.IMPULSE[1] - t.IMPULSE[4], 30);  // 3W + 15 with W = 5
}

TEST_F(PhaseEndTest, TheTurnPassesToTheLowestWaitingSeatAndNeverFromIt) {
  set(TURNS, {2, 1, 1, 0, 0});
  NEXTPLAYER(key, 1, TURNS, SEAT_TURN);
  store::GAMEREC t = table();
  EXPECT_EQ(t.ACTIONS.items, (std::array<std::uint8_t, 5>{0, 2, 1, 0, 0}));
  EXPECT_EQ(t.IMPULSE[1] - t.IMPULSE[4], 30);

  // Seat 1 now has code 0 and seat 3 has 1; neither is HAS_TURN, so both calls leave the record as
  // it is.
  NEXTPLAYER(key, 1, TURNS, SEAT_TURN);  // a late time-out of seat 1
  NEXTPLAYER(key, 3, TURNS, SEAT_TURN);  // seat 3 is waiting, not in turn
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{0, 2, 1, 0, 0}));

  // {0, 2, 1} becomes {0, 0, 2}; seat 3's end then leaves no code, and the check inside NEXTPLAYER
  // moves the phase on.
  NEXTPLAYER(key, 2, TURNS, SEAT_TURN);
  NEXTPLAYER(key, 3, TURNS, SEAT_TURN);
  t = table();
  EXPECT_EQ(t.FUNC, DEALERS_HAND);  // the last turn ended the phase
  EXPECT_EQ(t.ACTIONS.items, (std::array<std::uint8_t, 5>{}));
}

TEST_F(PhaseEndTest, ASeatsAnswerEndsItsPartOnlyInItsPhase) {
  set(TURNS, {2, 1, 0, 0, 0});
  NEXTPLAYER(key, 1, INSURANCE_SURRENDER, SEAT_PART);  // a step of a phase gone by
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{2, 1, 0, 0, 0}));

  set(INSURANCE_SURRENDER, {1, 1, 0, 0, 0});
  NEXTPLAYER(key, 2, INSURANCE_SURRENDER, SEAT_PART);
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{1, 0, 0, 0, 0}));
  NEXTPLAYER(key, 1, INSURANCE_SURRENDER, SEAT_PART);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, TURNS);
  // The codes are set anew for the turns: seat 3 had 0 in the phase just ended and now waits with
  // 1, as in SAVEACT, while seat 1, the lowest, holds the turn.
  EXPECT_EQ(t.ACTIONS.items, (std::array<std::uint8_t, 5>{2, 1, 1, 0, 0}));
  expect_sound();
}

}  // namespace
}  // namespace game::engine
