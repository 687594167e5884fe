#include "game/daily_allowance.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DailyAllowanceTest, ABankBelow1000GetsOneHundredOnALaterDate) {
  constexpr std::int32_t today = 20260314;
  struct Case {
    std::int32_t money, stamp, expected;
    bool new_day;
  } cases[] = {
      {999, 20260313, 1099, true},
      {1000, 20260313, 1000, true},    // exactly 1000: nothing
      {-250, 20260313, 100, true},     // a debt is forgiven first
      {0, 20250101, 100, true},        // many days: still one allowance
      {500, 20260314, 500, false},     // same date: nothing
      {500, 20260315, 500, false},     // stamp in the future: nothing
      {-250, 20260314, -250, false},
  };
  for (const Case& c : cases) {
    store::PLAYERREC rec;
    rec.MONEY = c.money;
    rec.STAMP = c.stamp;
    rec.TIMEON = 42;
    rec.TODAY = 7;
    start_players_day(rec, today);
    EXPECT_EQ(rec.MONEY, c.expected) << c.money << " stamped " << c.stamp;
    EXPECT_EQ(rec.TIMEON, c.new_day ? 0 : 42) << c.money << " stamped " << c.stamp;
    EXPECT_EQ(rec.TODAY, c.new_day ? 0 : 7) << c.money << " stamped " << c.stamp;
    EXPECT_EQ(rec.STAMP, c.stamp);
  }
}

}  // namespace
}  // namespace game
