#pragma once
// A caller without a hand in the round still watches it: the seat's own
// steps show the round only to the seats dealt in, so a caller who sat the
// round out, sat down after the deal or surrendered would see nothing of
// the dealer and never the round's end.

#include <cstdint>

#include "store/game_record.h"

namespace game::engine {

// At each beat, with the table as the phase step left it. Once the cards
// are dealt to others while the caller holds no hand: the dealer's two
// cards and a line saying the caller sits the round out. Once the round is over without a settlement of the
// seat's own: the dealer's hand turned over and a line saying how the round
// ended. Each is drawn once a round, again on a new table picture.
// `player_key` is the caller's, whose record tells whether a seat out of
// the round was dealt a hand before it left it.
void follow_round_without_hand(const store::GAMEREC& table, std::uint8_t seat,
                               const store::KEY2& player_key);

}  // namespace game::engine
