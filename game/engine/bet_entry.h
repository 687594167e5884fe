#pragma once
// The bet entry while it is open, a mode of the play cycle: the digits
// typed so far and the range the caller's bank allows. The cycle feeds it
// one key at a time (place_bets.h); nothing waits in it.

#include "game/engine/bet_limits.h"
#include "screens/entry_field.h"

namespace game::engine {

struct BetEntry {
  screens::EntryField field;
  BetLimits limits;  // the bets taken and shown: the table's, narrowed to the bank
  BetLimits table;   // the table's own, to say why an amount is refused
};

}  // namespace game::engine
