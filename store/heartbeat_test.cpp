/*
 * Checks the heartbeat rules on records built in memory, with no files or locks. Each test walks a
 * table of cases: the length of each phase, whether a phase may end, and what moving on changes or
 * leaves alone. The time and the date are passed in as plain numbers, so no result depends on the
 * clock.
 */
#include "store/heartbeat.h"

#include <gtest/gtest.h>

#include <array>

namespace store {
namespace {

TEST(HeartbeatTest, PhaseTimeOutsFollowTheCommandWaitIn16Bits) {
  const std::array<int, 9> w5 = {25, 5, 15, 30, 30, 15, 5, 5, 5};
  // With a wait of 9, 3 x 9 = 27 and 27 + 15 = 42. With a wait of 5, the fixed 5 seconds of phase
  // 8 look the same as the wait; the 9 tells them apart.
  const std::array<int, 9> w9 = {25, 9, 27, 42, 42, 27, 9, 9, 5};
  for (std::uint8_t phase = 0; phase <= 8; ++phase) {
    EXPECT_EQ(impulse_time(phase, 5), w5[phase]) << int(phase);
    EXPECT_EQ(impulse_time(phase, 9), w9[phase]) << int(phase);
  }
  EXPECT_EQ(impulse_time(99, 9), 5);
  // 3 x 11000 overflows 16 bits and comes back negative, sign-extended.
  EXPECT_EQ(impulse_time(2, 11000), 33000 - 65536);
  // 3 x 11000 + 15 = 33015 wraps to -32521.
  EXPECT_EQ(impulse_time(3, 11000), 33015 - 65536);
}

// The stamps read as year, month and day. These two are neighbouring days although the numbers
// differ by 72, so a day's change cannot be found by subtracting 1.
constexpr std::int32_t TODAY = 20240301;
constexpr std::int32_t YESTERDAY = 20240229;

// The fields that differ from case to case; table() fills in the rest.
struct Table {
  std::uint8_t func;
  std::int32_t deadline;
  std::int32_t day;  // IMPULSE[2]
  std::array<std::int16_t, 5> bets;
  std::array<std::uint8_t, 5> saveact;
};

// Builds a record in mid-round. The cards, the marker and the actions are non-zero on purpose, so
// that a field wrongly cleared, or wrongly left standing, shows in the comparisons.
GAMEREC table(const Table& t) {
  GAMEREC r;
  r.CODENO = "!";
  r.CHAIRS.items = {3, 4, 5, 6, 7};
  r.FUNC = t.func;
  r.IMPULSE[1] = t.deadline;
  r.IMPULSE[2] = t.day;
  r.IMPULSE[4] = t.deadline - 10;
  r.BETS.items = t.bets;
  r.SAVEACT.items = t.saveact;
  r.ACTIONS.items = {9, 9, 9, 9, 9};
  r.CARDS.items = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
  r.DATA.items = {4, 5, 6, 7, 0, 0, 0, 0, 0, 0};
  r.BLACKJACK = 1;
  return r;
}

// The case for another phase is forced and long past its deadline, yet not due: the phase must
// match before anything else counts. Codes 8 and 99 are due at time 10 with the deadline still at
// 1000.
TEST(HeartbeatTest, APhaseMovesOnlyFromItselfWhenDueForcedOrAboveSeven) {
  struct Case {
    const char* what;
    Table t;
    std::uint8_t phase;
    bool force;
    std::int32_t now;
    bool due;
  } cases[] = {
      {"deadline passed", {1, 1000, TODAY, {}, {}}, 1, false, 1000, true},
      {"deadline ahead", {1, 1000, TODAY, {}, {}}, 1, false, 999, false},
      {"forced before the deadline", {1, 1000, TODAY, {}, {}}, 1, true, 10, true},
      {"another phase, deadline long past", {2, 1000, TODAY, {}, {}}, 1, true, 5000, false},
      {"99 at once", {99, 1000, TODAY, {}, {}}, 99, false, 10, true},
      {"8 at once", {8, 1000, TODAY, {}, {}}, 8, false, 10, true},
      {"deadline 23:59:55 yesterday, now 00:00:10", {0, 86395, YESTERDAY, {}, {}}, 0, false, 10, true},
      {"deadline 23:59:55 today, now 00:00:10", {0, 86395, TODAY, {}, {}}, 0, false, 10, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(phase_due(table(c.t), c.phase, c.force, c.now, TODAY), c.due) << c.what;
  }
}

// Each case names the phase before and after, the actions expected and whether the round's fields
// are cleared.
TEST(HeartbeatTest, MovingOnSetsTheNextPhasesActionsAndDeadline) {
  struct Case {
    const char* what;
    Table t;
    std::uint8_t func;
    std::array<std::uint8_t, 5> actions;
    bool round_cleared;
  } cases[] = {
      {"0 -> 1: nobody asked yet", {0, 0, TODAY, {}, {1, 1, 0, 0, 0}}, 1, {0, 0, 0, 0, 0}, false},
      {"2 -> 3: the dealt seats act", {2, 0, TODAY, {5, 5, 0, 0, 0}, {1, 1, 0, 0, 0}}, 3, {1, 1, 0, 0, 0}, false},
      {"3 -> 4", {3, 0, TODAY, {5, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, 4, {1, 0, 0, 0, 0}, false},
      {"4 -> 5: bets in 3 and 5, seat 3 first", {4, 0, TODAY, {0, 0, 10, 0, 20}, {0, 0, 1, 0, 1}}, 5, {0, 0, 2, 0, 1}, false},
      {"4 -> 99: no bets left", {4, 0, TODAY, {}, {0, 0, 1, 0, 1}}, 99, {0, 0, 1, 0, 1}, false},
      {"5 -> 6", {5, 0, TODAY, {10, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, 6, {0, 0, 0, 0, 0}, false},
      {"6 -> 7", {6, 0, TODAY, {10, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, 7, {1, 0, 0, 0, 0}, false},
      {"7 -> 0: a new round", {7, 0, TODAY, {10, 0, 7, 0, 0}, {1, 0, 1, 0, 0}}, 0, {0, 0, 0, 0, 0}, true},
      {"99 -> 0", {99, 0, TODAY, {10, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, 0, {0, 0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    GAMEREC r = table(c.t);
    const GAMEREC before = r;
    // The date passed differs from the record's own, so the new stamp can be told from the old
    // one. The deadline becomes 500 + 42 = 542.
    move_phase(r, 500, TODAY + 1, 42);
    EXPECT_EQ(r.FUNC, c.func) << c.what;
    EXPECT_EQ(r.ACTIONS.items, c.actions) << c.what;
    EXPECT_EQ(r.IMPULSE[1], 542) << c.what;
    EXPECT_EQ(r.IMPULSE[2], TODAY + 1) << c.what;
    EXPECT_EQ(r.IMPULSE[4], 500) << c.what;
    // Players keep their seats through each move, the end of a round included.
    EXPECT_EQ(r.CHAIRS, before.CHAIRS) << c.what;
    if (c.round_cleared) {
      EXPECT_EQ(r.BLACKJACK, 0) << c.what;
      EXPECT_EQ(r.BETS, DAT5III{}) << c.what;
      EXPECT_EQ(r.SAVEACT, DAT5BBB{}) << c.what;
      EXPECT_EQ(r.CARDS, DATXBBB{}) << c.what;
      EXPECT_EQ(r.DATA, DATXBBB{}) << c.what;
    } else {
      // Within a round the bets, the cards and the saved actions must survive, because later
      // phases still need them.
      EXPECT_EQ(r.BETS, before.BETS) << c.what;
      EXPECT_EQ(r.SAVEACT, before.SAVEACT) << c.what;
      EXPECT_EQ(r.CARDS, before.CARDS) << c.what;
      EXPECT_EQ(r.DATA, before.DATA) << c.what;
      EXPECT_EQ(r.BLACKJACK, 1) << c.what;
    }
  }
}

}  // namespace
}  // namespace store
