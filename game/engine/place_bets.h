#pragma once
// The betting phase: each seated node offers its own caller one bet,
// records it in the table record and takes it from the bank at once. The
// phase ends at its deadline, or as soon as every seated caller has bet.

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// The phase-1 step for the caller in `seat`. On return `bank` is the bank
// after the bet and `pending_key` is 'X' when the caller quit the entry.
// `player_no` is not used. A bank below 1 ends the visit (DEAD_BEAT_EXIT).
void PLACE_BETS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
                std::int16_t limit, std::uint8_t seat, std::int32_t& bank, char& pending_key);

// Records the seat's bet while the table is still betting (ok = 1 when
// written); the bet that completes the table ends the phase at once.
void GAMEBETUPDATE(const store::KEY1& key, std::uint8_t seat, std::int16_t amount,
                   std::uint8_t& ok);

}  // namespace game::engine
