/*
 * Derives both stamps from local time, read afresh on each call; 1 March 2024 gives 20240301.
 */
#include "store/stamps.h"

#include "base/clock.h"

namespace store {

std::int32_t DATESTAMP2() {
  const base::LocalTime t = base::local_now();
  return t.year * 10000 + t.month * 100 + t.day;
}

std::int32_t TIMESTAMP2() {
  const base::LocalTime t = base::local_now();
  return t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace store
