/*
 * Derives the bet range from the table limit, narrows it to the bank, and names the bound a
 * refused amount crossed.
 */
#include "game/engine/bet_limits.h"

#include <algorithm>

namespace game::engine {

BetLimits table_bet_limits(std::int16_t limit) {
  BetLimits b;
  b.maximum = limit;
  b.minimum = static_cast<std::int16_t>(limit / 100);
  b.digits = limit <= 999 ? 3 : limit <= 9999 ? 4 : 5;
  return b;
}

void fit_to_bank(BetLimits& limits, std::int32_t money) {
  // Capped before the cast, since a bank of 40000 would turn negative in 16 bits.
  const auto cap = static_cast<std::int16_t>(std::min<std::int32_t>(money, 32767));
  if (cap < limits.maximum) limits.maximum = cap;
  if (limits.minimum > limits.maximum) limits.minimum = limits.maximum;
}

screens::BetRefused why_refused(const BetLimits& limits, std::int16_t table_maximum,
                                std::int32_t amount) {
  if (amount < limits.minimum) return screens::BetRefused::below_least;
  // Comes before the bank's answer, as an amount above the table limit may exceed the bank too.
  if (amount > table_maximum) return screens::BetRefused::above_limit;
  return screens::BetRefused::above_bank;
}

}  // namespace game::engine
