#pragma once
// What a caller may bet: the table limit is the largest bet and a
// hundredth of it the smallest; the bank narrows both.

#include <cstdint>

#include "screens/round_screens.h"

namespace game::engine {

struct BetLimits {
  std::int16_t maximum = 0;
  std::int16_t minimum = 0;
  std::uint8_t digits = 3;  // the entry's width, from the table's maximum
};

// The table's own bounds: maximum = limit, minimum = limit div 100, and
// 3, 4 or 5 digits for a maximum up to 999, up to 9999, or above.
BetLimits table_bet_limits(std::int16_t limit);

// Narrows the bounds to a bank of `money` (counted as at most 32767, as bets
// are 16-bit): the maximum no more than the bank, the minimum no more than
// the maximum. The digits stay the table's.
void fit_to_bank(BetLimits& limits, std::int32_t money);

// Why `amount`, outside `limits` (the table's bounds narrowed to the bank),
// is refused: below the least bet, above the table's `table_maximum`, or
// else above what the bank allows.
screens::BetRefused why_refused(const BetLimits& limits, std::int16_t table_maximum,
                                std::int32_t amount);

}  // namespace game::engine
