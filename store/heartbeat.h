#pragma once
// The table's heartbeat: how long each phase lasts and when it moves on.
// Pure rules over a table record; IMPULSEUPDATE applies them under the lock.

#include <cstdint>

#include "base/clock.h"
#include "store/game_record.h"

namespace store {

// Seconds given to the phase after `phase` for a command wait of `wait`
// seconds: 0 -> 25, 1 -> W, 2 -> 3W, 3 and 4 -> 3W + 15, 5 -> 3W, 6 and
// 7 -> W, any other -> 5. Computed in 16 bits, widened with its sign.
std::int32_t impulse_time(std::uint8_t phase, std::int16_t wait);

// IMPULSETIME with this node's WAITPERIOD.
void IMPULSETIME(std::uint8_t phase, std::int32_t& period);

using base::since_stamp_day;

// True when the table is still in `phase` and that phase may end: its
// deadline has passed (a deadline set on an earlier day than `today` is
// compared with now + 86400), or force, or the round is over
// (table_phases.h).
bool phase_due(const GAMEREC& rec, std::uint8_t phase, bool force, std::int32_t now,
               std::int32_t today);

// Moves the table to its next phase with a deadline `period` from now.
void move_phase(GAMEREC& rec, std::int32_t now, std::int32_t today, std::int32_t period);

}  // namespace store
