#pragma once
// The one clock of the program: local date and time, and millisecond waits.
//
// For tests the clock can run faster from a fixed origin, the same in every
// process given the same setting, so several nodes play whole rounds in
// seconds and still agree on the time:
//
//   TOLV_CLOCK=<speed>,<origin YYYYMMDDhhmmss>,<anchor>
//
// means: at real Unix time <anchor> (seconds) the local clock reads <origin>,
// and from then on it advances <speed> times as fast as real time. Waits are
// shortened by the same factor. Without the setting (or with a malformed one)
// the real local time is used.

#include <cstdint>

namespace base {

struct LocalTime {
  int year;    // four digits
  int month;   // 1..12
  int day;     // 1..31
  int hour;    // 0..23
  int minute;  // 0..59
  int second;  // 0..59
  int millis;  // 0..999
};

LocalTime local_now();

// The stamps every shared record carries, all 32-bit on the local clock:
// date stamp = year * 10000 + month * 100 + day; time stamp = seconds since
// midnight (it restarts at 0: see since_stamp_day); minute count = minutes
// since 1 January 1970, so two readings differ by the minutes between them,
// across days too.
std::int32_t date_stamp();
std::int32_t time_stamp();
std::int32_t minute_count();

inline constexpr std::int32_t kDaySeconds = 86400;

// The one rule for time stamps across midnight: the time stamp `now`, read
// on `today`, on the scale of a stamp set on `stamped_day`. On a later day
// the time counts on from 86400, so a deadline set at 23:59:50 with 25 s to
// run (86415) passes at 00:00:15, and one set days ago has passed.
inline std::int32_t since_stamp_day(std::int32_t now, std::int32_t today,
                                    std::int32_t stamped_day) {
  return today != stamped_day ? now + kDaySeconds : now;
}

// Milliseconds on the (possibly accelerated) clock, monotonic within the
// process; only differences mean anything.
std::int64_t clock_ms();

// Waits `ms` milliseconds of clock time (less real time when accelerated).
void wait_ms(std::int64_t ms);

// Real milliseconds a clock wait of `ms` takes; for loops that must not
// sleep past a real-time limit.
std::int64_t real_ms_for(std::int64_t ms);

}  // namespace base
