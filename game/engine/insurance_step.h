#pragma once
// Phase 4: each node offers its own caller insurance (when the dealer
// shows an ace) and surrender; a caller holding blackjack is passed over.

#include <cstdint>
#include <string>

#include "store/types.h"

namespace game::engine {

// The phase-4 step: one decision on the key the play cycle read
// (`pending_key`; "G" go on, "I" insurance, "S" surrender, "X" leave), or
// on the clock when there is none. The seat's part ends by itself when the
// phase's time is up. Once the seat is asked, the step takes the key (it
// leaves 0, or "X" to leave the table); the help's and the chat's keys are
// left to the cycle. Gives the keys the prompt waits for (none once it
// waits no more): one the caller types runs the step at once. The player
// number is not used.
std::string INS_SURRENDER(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t& force,
                   std::int16_t player_no, std::uint8_t seat, std::int32_t& bank,
                   char& pending_key);

// The offers' prompt goes when nothing waits for it any more, however the
// seat's part ended (its time, or the phase ended by another node): a key
// meant for the turn must not find it still on the screen.
void close_offers();

}  // namespace game::engine
