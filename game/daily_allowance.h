#pragma once
// The daily allowance: a bank below 1000 gets 100 at the first sign-in of
// a later date, however many days have passed; a debt is forgiven first.
// The sign-in date stamp is the only memory of days, so a record stamped in
// the future (the clock was set back) waits for a date past its stamp.

#include <cstdint>

#include "store/player_record.h"

namespace game {

// Starts the player's day when `today` is a later date than the record's
// STAMP: TIMEON and TODAY back to 0, a negative bank to 0, then 100 more
// while the bank is below 1000. STAMP itself is left to the caller.
void start_players_day(store::PLAYERREC& rec, std::int32_t today);

}  // namespace game
