#pragma once
// The dealer's hand (phase 6): the first node whose beat finds the table
// there decides whether the dealer needs to draw at all, draws to 17 and
// moves the table on to settlement, or past it when every hand is bust.

#include <cstdint>

#include "store/game_record.h"

namespace game::engine {

// Draws the dealer's cards from the shoe while the best total is below 17
// (so the dealer stands on every 17, soft ones too), into the free slots 3
// to 10 only: with no free slot left the dealer stands on what it holds.
// TOTALD ends promoted (entry 1 the best total).
// REQUIRES: `rec` was read under the table file's lock and is written back
// in the same locked step.
void draw_dealer_hand(store::GAMEREC& rec);

// Reads the hands of the seats with a bet. all_bust = 1 when no hand is
// left to settle; dealer_must_draw = 1 when a hand other than a blackjack
// is. The table's record missing leaves all_bust as it was.
void CHECKPLAYERBUST(const store::KEY1& key, std::uint8_t& all_bust,
                     std::uint8_t& dealer_must_draw);

// The phase-6 step.
void DEALER_PLAY(const store::KEY1& key);

}  // namespace game::engine
