#pragma once
// A caller without a hand in the round still watches it: the seat's own
// steps show the round only to the seats dealt in, so a caller who sat the
// round out or sat down after the deal would see nothing of the dealer and
// never the round's end.

#include <cstdint>

#include "store/game_record.h"

namespace game::engine {

// At each beat, with the table as the phase step left it, for a caller
// whose record (`player_key`) holds no hand while the seat is out of the
// round: once the cards are dealt to others, the dealer's two cards and a
// line saying the caller sits the round out; once the round is over, the
// dealer's hand turned over and a line saying how the round ended. Each is
// drawn once a round, again on a new table picture. A caller who
// surrendered holds his hand and is told of his round's end by his step.
void follow_round_without_hand(const store::GAMEREC& table, std::uint8_t seat,
                               const store::KEY2& player_key);

}  // namespace game::engine
