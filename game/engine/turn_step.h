#pragma once
// Phase 5: the seats take their turns in seat order. Only the node of the
// seat holding the turn (action 2) acts: it ends the turn by itself on 21,
// blackjack, bust, a full hand or a dealer blackjack, and otherwise offers
// hit, stand, double and split. After a split the second hand is played
// first, then the first.

#include <cstdint>
#include <string>

#include "store/types.h"

namespace game::engine {

// The phase-5 step: one decision on the key the play cycle read
// (`pending_key`; "H", "S", "D", "P", "X"), or on the clock when there is
// none. The turn ends by itself when its time is up. force = 1 asks for the
// next beat at once (after a hit, a split or standing on the second hand).
// The prompt takes the key (it leaves 0, or "X" to leave the table); the
// help's and the chat's keys are left to the cycle. Gives the keys the
// prompt waits for (none once it waits no more): one the caller types runs
// the step at once. The player number is not used.
std::string PLAY_CARDS(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t& force,
                std::int16_t player_no, std::uint8_t seat, char& pending_key);

}  // namespace game::engine
