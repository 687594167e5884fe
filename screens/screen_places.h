#pragma once
// Where hands show on a caller's screen. The caller's own seat is always
// place 1, the caller's second hand after a split place 7, the dealer place
// 6; the other seats get places 2..5 from ADJUSTSEAT.

#include <cstdint>

namespace screens {

inline constexpr std::uint8_t OWNPLACE = 1;
inline constexpr std::uint8_t DEALERPLACE = 6;
inline constexpr std::uint8_t SECONDHANDPLACE = 7;

// The place of `seat` on the screen of the caller in `own_seat` (0 for an
// onlooker, who sees every seat at a place of its own).
void ADJUSTSEAT(std::uint8_t own_seat, std::uint8_t seat, std::uint8_t& place);

}  // namespace screens
