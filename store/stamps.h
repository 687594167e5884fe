#pragma once
// The date and time stamps the store writes into records, on the one clock
// of the program, so stamps from the store and the table engine compare.

#include <cstdint>

#include "base/clock.h"

namespace store {

// year * 10000 + month * 100 + day: YYYYMMDD.
inline std::int32_t DATESTAMP2() { return base::date_stamp(); }
// Seconds since midnight, 0 .. 86399.
inline std::int32_t TIMESTAMP2() { return base::time_stamp(); }

}  // namespace store
