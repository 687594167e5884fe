#pragma once
// The betting phase: each seated node offers its own caller one bet,
// records it in the table record and takes it from the bank at once. The
// phase ends at its deadline, or as soon as every seated caller has bet.

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// The phase-1 step for the caller in `seat`, player `player_no`. Every
// seated node ends the betting when its time is up or every seat taken has
// bet; the node of a seat without a bet then offers the bet, unless the
// chat or the help has the caller's keys. On return `bank` is the bank
// after the bet and `pending_key` is 'X' when the caller quit the entry. A
// bank below 1 ends the visit (DEAD_BEAT_EXIT).
void PLACE_BETS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
                std::int16_t limit, std::uint8_t seat, std::int32_t& bank, char& pending_key);

// Records the seat's bet (ok = 1 when written) only while, on the record
// read under the lock, the table is still betting and its time not up, the
// seat has no bet yet and is still held by that player; the bet that
// completes the table ends the phase at once.
void GAMEBETUPDATE(const store::KEY1& key, std::uint8_t seat, std::int16_t amount,
                   std::int16_t player_no, std::uint8_t& ok);

}  // namespace game::engine
