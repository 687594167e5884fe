#pragma once
// Phase 5: the seats take their turns in seat order. Only the node of the
// seat holding the turn (action 2) acts: it ends the turn by itself on 21,
// blackjack, bust, a full hand or a dealer blackjack, and otherwise offers
// hit, stand, double and split. After a split the second hand is played
// first, then the first.

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// The phase-5 step. Polls the caller's keys ("H", "S", "D", "P", "X")
// until a choice or the next beat; the turn ends by itself when its time
// is up. force = 1 asks for the next beat at once (after a hit, a split or
// standing on the second hand). `pending_key` carries a key read before the
// step; once the caller is asked, the step takes it (it leaves 0, or "X" to
// leave the table). The player number is not used.
void PLAY_CARDS(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t& force,
                std::int16_t player_no, std::uint8_t seat, std::int32_t& next_beat,
                char& pending_key);

}  // namespace game::engine
