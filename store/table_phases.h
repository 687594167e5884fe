#pragma once
// The table's phase codes (GAMEREC::FUNC) and the seats' action codes
// (ACTIONS, SAVEACT), as the store moves them and the engine reads them. A
// round runs 0 -> 1 -> ... -> 7 -> 0, with the short cuts 6 -> 8 -> 0
// (every hand bust) and 4 -> 99 -> 0 (no bet left for the turns); a code
// above SETTLEMENT ends the round at the next beat.

#include <cstdint>

namespace store {

inline constexpr std::uint8_t BETWEEN_ROUNDS = 0;  // shuffle when the shoe runs low
inline constexpr std::uint8_t BETTING = 1;
inline constexpr std::uint8_t DEALING = 2;
inline constexpr std::uint8_t PICKING_UP = 3;
inline constexpr std::uint8_t INSURANCE_SURRENDER = 4;
inline constexpr std::uint8_t TURNS = 5;
inline constexpr std::uint8_t DEALERS_HAND = 6;
inline constexpr std::uint8_t SETTLEMENT = 7;
inline constexpr std::uint8_t ALL_BUST = 8;
inline constexpr std::uint8_t NO_BETS = 99;

inline bool round_over(std::uint8_t phase) { return phase > SETTLEMENT; }

inline constexpr std::uint8_t NOTHING_PENDING = 0;
inline constexpr std::uint8_t MUST_ACT = 1;
inline constexpr std::uint8_t HAS_TURN = 2;

}  // namespace store
