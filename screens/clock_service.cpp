/*
 * Hands on the base clock's readings and derives the table's beat from them.
 */
#include "screens/clock_service.h"

#include <algorithm>

#include "base/clock.h"

namespace screens {

std::int32_t DATESTAMP() { return base::date_stamp(); }

std::int32_t TIMESTAMP() { return base::time_stamp(); }

std::int32_t TIMEMIN() { return base::minute_count(); }

std::int32_t TIMEIMPULSE(std::int16_t n) {
  const std::int32_t beat = std::max<std::int32_t>(n, 1);
  // With n = 5, second 100 gives (20 + 1) * 5 = 105, never 100 itself.
  return (TIMESTAMP() / beat + 1) * beat;
}

void SETPERIODS(std::int16_t& /*wait*/, std::int16_t& n) { n = std::max<std::int16_t>(n, 2); }

}  // namespace screens
