#pragma once
// A caller's answers before the turns: insurance against the dealer's ace,
// or surrender. Each ends the seat's part of the table in one locked step
// on the table, decided on the copy read under the lock (still phase 4, the
// seat still to answer), and only then changes the caller's bank in one on
// the player record: a late answer moves no money.

#include <cstdint>

#include "store/game_record.h"
#include "store/player_record.h"

namespace game::engine {

// Ends the seat's part of phase 4 and pays the premium. The insurance
// pays at settlement only when the dealer's cards in `table` (as read at
// the start of the step) make 21. Nothing changes and false comes back
// when insurance is not offered or not affordable, or the seat's part was
// over already. `player` is left holding the record as stored.
bool insure(const store::KEY1& key, const store::KEY2& player_key, const store::GAMEREC& table,
            std::uint8_t seat, store::PLAYERREC& player);

// The seat is out of the round (no turn, no settlement) and half the bet
// comes back; false, with nothing changed, when the seat's part of phase 4
// was over already.
bool surrender(const store::KEY1& key, const store::KEY2& player_key,
               const store::GAMEREC& table, std::uint8_t seat, store::PLAYERREC& player);

}  // namespace game::engine
