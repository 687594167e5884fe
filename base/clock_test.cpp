#include "base/clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The setting is read once per process, so each case runs in a child. The
// anchor is whole seconds, so the first reading may be up to 20 s past the origin.
TEST(ClockTest, AcceleratedClockStartsAtItsOriginAndRunsFaster) {
  EXPECT_EXIT(
      {
        std::string setting = "20,20261216235925," + std::to_string(std::time(nullptr));
        setenv("TOLV_CLOCK", setting.c_str(), 1);
        base::LocalTime t = base::local_now();
        bool at_origin = t.year == 2026 && t.month == 12 && t.day == 16 && t.hour == 23 &&
                         t.minute == 59 && t.second >= 25;
        base::wait_ms(40000);  // two real seconds at speed 20
        base::LocalTime later = base::local_now();
        bool next_day = later.day == 17 && later.hour == 0 && later.minute <= 1;
        bool stamps = base::date_stamp() == 20261217 && base::time_stamp() < 120 &&
                      base::minute_count() % 1440 <= 1;
        std::exit(at_origin && next_day && stamps ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(ClockTest, MalformedSettingFallsBackToTheRealClock) {
  EXPECT_EXIT(
      {
        setenv("TOLV_CLOCK", "fast please", 1);
        std::time_t now = std::time(nullptr);
        std::tm real{};
        localtime_r(&now, &real);
        base::LocalTime t = base::local_now();
        std::exit(t.year == real.tm_year + 1900 && t.hour == real.tm_hour ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
