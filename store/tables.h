#pragma once
// Table records and seats. A table exists as a GAMEREC while at least one
// player sits at it: the first to sit down makes it, the last to leave
// deletes it. Every operation is one locked step on the table set; FINDGAME
// and FINDOPENSEAT answers are hints, the seat and phase decisions are
// taken again on the copy read under the lock.

#include <cstdint>
#include <functional>

#include "store/game_record.h"

namespace store {

// A fresh table: everything 0, phase 0 with a deadline three seconds after
// the current time stamp. RECNO, TOTALD, TOTALP and IMPULSE[3] are left.
void INITGAME(GAMEREC& rec);

// found = false and rec unchanged when the table has no record.
void FINDGAME(const KEY1& key, GAMEREC& rec, bool& found);

// open = true when the table has no record or an empty seat. `table` is
// not used.
void FINDOPENSEAT(const KEY1& key, std::uint8_t table, bool& open);

// Seats `player` in the lowest empty seat, making the table when it has no
// record. ok = true when seated in `seat`. A player already at the table
// gets ok = false and his seat in `seat` ("Player already in game." on the
// console), as does one whose node runs on elsewhere; a full table gives
// ok = false and seat 0. Takes the player's liveness byte before seating
// him, and first frees the seats of nodes that are gone.
void GAMESEAT(const KEY1& key, std::int16_t player, std::uint8_t& seat, bool& ok);

// Frees every seat `player` holds; passes the turn on when the leaving seat
// had it; deletes the table when nobody is left. Then puts the
// sharing-retry setting back to 1 and 3, whatever it found.
void GIVEUPSEAT(const KEY1& key, std::int16_t player);

// Frees, as GIVEUPSEAT would, each seat of `seen` (a table record read a
// moment ago) whose player's node no longer runs (see seat_liveness.h): one
// locked step per seat, taken only when the seat still holds that player
// under the lock. True when a seat was freed. Nothing is asked when
// locking is off.
bool FREEDEADSEATS(const KEY1& key, const GAMEREC& seen);

// The seat leaves the round: BETS, ACTIONS and SAVEACT of the seat = 0, only
// while the table is still in `phase` and the seat still has its part of it
// to do (ACTIONS[seat] != 0) on the record read under the lock; ok = true
// when that change landed. A seat outside 1..5 changes nothing.
void UPGAMENOBET(const KEY1& key, std::uint8_t seat, std::uint8_t phase, bool& ok);

// Moves the table from `phase` to the next when it is still in that phase
// and its time is up, or force, or the phase is above 7 (see heartbeat.h).
// Nodes racing for the same phase move it exactly once.
void IMPULSEUPDATE(const KEY1& key, std::uint8_t phase, bool force, std::int32_t now,
                   std::int32_t today);

// As IMPULSEUPDATE, with the force decided on the copy read under the lock.
void impulse_update_if(const KEY1& key, std::uint8_t phase,
                       const std::function<bool(const GAMEREC&)>& force, std::int32_t now,
                       std::int32_t today);

}  // namespace store
