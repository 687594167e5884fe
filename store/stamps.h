#pragma once
// The date and time stamps the store writes into records; the table engine's
// clock readings use the same two scales, so stamps from either compare.

#include <cstdint>

namespace store {

// year * 10000 + month * 100 + day: YYYYMMDD.
std::int32_t DATESTAMP2();
// Seconds since midnight, 0 .. 86399.
std::int32_t TIMESTAMP2();

}  // namespace store
