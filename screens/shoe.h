#pragma once
// A new shoe: four 52-card decks in random order.

#include <array>
#include <cstdint>

namespace screens {

inline constexpr int SHOESIZE = 208;

// Card bytes 1..52 at indices 1..208 (index 0 unused), each exactly four
// times, in a uniformly random order drawn from the system's entropy.
using SHOEARR = std::array<std::uint8_t, SHOESIZE + 1>;

void SHUFFLEDECK(SHOEARR& shoe);

}  // namespace screens
