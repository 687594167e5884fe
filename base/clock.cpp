/*
 * Readings start from real Unix seconds, which an optional setting moves to a chosen origin and
 * speeds up, and localtime_r then splits them into local fields. The date, time and minute stamps
 * each take a fresh reading, so two stamps taken around midnight can belong to different days.
 * clock_ms multiplies the steady clock by the same speed, and waits are divided by it.
 */
#include "base/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace base {
namespace {

struct Acceleration {
  bool on = false;
  double speed = 1;
  double origin = 0;  // Unix seconds that the origin's local time stands for
  double anchor = 0;  // real Unix seconds at which the clock read the origin
};

// Gives the defaults (off, speed 1) unless all eight fields convert. A speed of 0 is refused too,
// because real_ms_for divides by it.
Acceleration read_setting() {
  Acceleration a;
  const char* text = std::getenv("TOLV_CLOCK");
  if (text == nullptr) return a;
  double speed = 0;
  long long anchor = 0;
  int y, mo, d, h, mi, s;
  if (std::sscanf(text, "%lf,%4d%2d%2d%2d%2d%2d,%lld", &speed, &y, &mo, &d, &h, &mi, &s,
                  &anchor) != 8 ||
      speed <= 0) {
    return a;
  }
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // -1 leaves it to mktime to work out whether daylight saving time applies at the origin.
  tm.tm_isdst = -1;
  a.on = true;
  a.speed = speed;
  a.origin = static_cast<double>(std::mktime(&tm));
  a.anchor = static_cast<double>(anchor);
  return a;
}

const Acceleration& acceleration() {
  // Read at the first use and kept, so a later change of the variable has no effect in this
  // process.
  static const Acceleration a = read_setting();
  return a;
}

double real_seconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalTime local_now() {
  const Acceleration& a = acceleration();
  double now = real_seconds();
  // At speed 20, two real seconds past the anchor read as 40 seconds past the origin.
  if (a.on) now = a.origin + (now - a.anchor) * a.speed;
  std::time_t whole = static_cast<std::time_t>(now);
  // The cast truncates toward zero, so a negative time needs one step down: -1.25 becomes second
  // -2 with 750 ms.
  if (static_cast<double>(whole) > now) --whole;
  std::tm tm{};
  localtime_r(&whole, &tm);
  int millis = static_cast<int>((now - static_cast<double>(whole)) * 1000);
  if (millis > 999) millis = 999;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis};
}

std::int32_t date_stamp() {
  const LocalTime t = local_now();
  return t.year * 10000 + t.month * 100 + t.day;
}

std::int32_t time_stamp() {
  const LocalTime t = local_now();
  return t.hour * 3600 + t.minute * 60 + t.second;
}

std::int32_t minute_count() {
  const LocalTime t = local_now();
  // Days from the civil date (proleptic Gregorian), so DST and time zones
  // never make a visit's minutes negative.
  const int y = t.month <= 2 ? t.year - 1 : t.year;
  // The year is counted from March, which puts the leap day last. 1 January 1970 gives y 1969, era
  // 4, yoe 369, doy 306 and doe 135080, hence days 0.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (t.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + t.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int32_t days = era * 146097 + doe - 719468;
  return days * 1440 + t.hour * 60 + t.minute;
}

std::int64_t clock_ms() {
  using namespace std::chrono;
  auto real = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::int64_t>(static_cast<double>(real) * acceleration().speed);
}

std::int64_t real_ms_for(std::int64_t ms) {
  return static_cast<std::int64_t>(static_cast<double>(ms) / acceleration().speed);
}

void wait_ms(std::int64_t ms) {
  if (ms <= 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(real_ms_for(ms)));
}

}  // namespace base
