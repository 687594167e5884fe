#pragma once
// The deal: the first node whose beat finds the table in phase 2 deals two
// cards to every seat with a bet and two to the dealer, all into the table
// record, in the order of a real table (one card round the seats, the
// dealer's hole card, a second round, the dealer's up card).

#include <cstdint>

#include "store/game_record.h"

namespace game::engine {

// Deals the round into `rec` and moves it to the pick-up with `wait`
// seconds to run. REQUIRES: `rec` was read under the table file's lock and
// is written back in the same locked step.
void deal_round(store::GAMEREC& rec, std::int32_t now, std::int32_t today, std::int16_t wait);

// The phase-2 step: dealt = 1 on the one node whose deal landed (it then
// clears the hands of the seats left out, RESETALLPLAYERCARDS). The player
// key, number, seat and bank are not used.
void DEAL_CARDS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
                std::uint8_t seat, std::int32_t bank, std::uint8_t& dealt);

// Called by the node whose deal landed: clears the first hand of every
// seated caller the deal left out, so that no other node shows last
// round's cards for them. The hands dealt in are left alone: their own
// nodes may already have picked this round's cards up, and the pick-up
// replaces whatever a hand held.
void RESETALLPLAYERCARDS(const store::KEY1& key);

}  // namespace game::engine
