#pragma once
// The money terms of the offers made before the turns: insurance against a
// dealer's ace, and surrender. Halves of odd amounts go to the even
// neighbour where the house rounds, and are cut where it truncates.

#include <cstdint>

namespace game::engine {

// Insurance is offered on a dealer's ace up and a bet above 1 (half of a
// bet of 1 would round to nothing worth insuring).
bool insurance_offered(std::uint8_t up_card, std::int16_t bet);

// Only a caller whose bank holds twice the bet may insure.
bool insurance_affordable(std::int16_t bet, std::int32_t money);

// Half the bet, halves to the even neighbour: 5 costs 2, 7 costs 4.
std::int32_t insurance_premium(std::int16_t bet);

// What a won insurance pays back: 1.5 x the bet, halves to the even
// neighbour: 10 gives 15, 5 gives 8.
std::int32_t insurance_return(std::int16_t bet);

// Half the bet, truncated: 25 gives 12.
std::int32_t surrender_refund(std::int16_t bet);

}  // namespace game::engine
