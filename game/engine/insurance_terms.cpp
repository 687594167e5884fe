#include "game/engine/insurance_terms.h"

#include "game/engine/card_rank.h"

namespace game::engine {
namespace {

// n / 2 rounded to the nearest whole unit, halves to the even neighbour.
std::int32_t half_to_even(std::int32_t n) {
  const std::int32_t half = n / 2;
  return n % 2 != 0 && half % 2 != 0 ? half + 1 : half;
}

}  // namespace

bool insurance_offered(std::uint8_t up_card, std::int16_t bet) {
  return is_ace(up_card) && bet > 1;
}

bool insurance_affordable(std::int16_t bet, std::int32_t money) {
  return 2 * static_cast<std::int64_t>(bet) <= money;
}

std::int32_t insurance_premium(std::int16_t bet) { return half_to_even(bet); }

std::int32_t insurance_return(std::int16_t bet) { return half_to_even(3 * std::int32_t{bet}); }

std::int32_t surrender_refund(std::int16_t bet) { return bet / 2; }

}  // namespace game::engine
