#pragma once
// A card's rank is its byte mod 13: 1 the ace, 2..9 their pips, 10, 11, 12
// and 0 the four ten-valued ranks.

#include <cstdint>

namespace game::engine {

inline bool is_ace(std::uint8_t card) { return card % 13 == 1; }

// Cards of one rank: a ten and a king are both worth ten but are no pair.
inline bool same_rank(std::uint8_t a, std::uint8_t b) { return a % 13 == b % 13; }

}  // namespace game::engine
