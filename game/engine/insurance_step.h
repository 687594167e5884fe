#pragma once
// Phase 4: each node offers its own caller insurance (when the dealer
// shows an ace) and surrender; a caller holding blackjack is passed over.

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// The phase-4 step. Polls the caller's keys ("G" go on, "I" insurance, "S"
// surrender, "X" leave) until an answer or the next beat; the seat's part
// ends by itself when the phase's time is up. `pending_key` carries a key
// read before the step; once the seat is asked, the step takes it (it
// leaves 0, or "X" to leave the table). The player number is not used.
void INS_SURRENDER(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t& force,
                   std::int16_t player_no, std::uint8_t seat, std::int32_t& next_beat,
                   std::int32_t& bank, char& pending_key);

}  // namespace game::engine
