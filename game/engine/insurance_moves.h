#pragma once
// A caller's answers before the turns: insurance against the dealer's ace,
// or surrender. Each changes the caller's bank in one locked step on the
// player record, then the seat's part of the table in one on the table.

#include <cstdint>

#include "store/game_record.h"
#include "store/player_record.h"

namespace game::engine {

// Pays the premium and ends the seat's part of phase 4. The insurance
// pays at settlement only when the dealer's cards in `table` (as read at
// the start of the step) make 21. Nothing changes and false comes back
// when insurance is not offered or, on the record read under the lock, not
// affordable. `player` is left holding the record as stored.
bool insure(const store::KEY1& key, const store::KEY2& player_key, const store::GAMEREC& table,
            std::uint8_t seat, store::PLAYERREC& player);

// Half the bet back, and the seat is out of the round: no turn, no
// settlement.
void surrender(const store::KEY1& key, const store::KEY2& player_key,
               const store::GAMEREC& table, std::uint8_t seat, store::PLAYERREC& player);

}  // namespace game::engine
