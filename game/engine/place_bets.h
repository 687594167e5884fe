#pragma once
// The betting phase: each seated node offers its own caller one bet,
// records it in the table record and takes it from the bank at once. The
// phase ends at its deadline, or as soon as every seated caller has bet.

#include <cstdint>
#include <optional>

#include "game/engine/bet_entry.h"
#include "game/engine/dealer_cycle.h"
#include "store/types.h"

namespace game::engine {

// The phase-1 step for the caller in `seat`, player `player_no`. Every
// seated node ends the betting when its time is up or every seat taken has
// bet, closing its own open entry without a bet; the node of a seat
// without a bet then opens the bet entry (`entry`, its prompt drawn),
// unless it is open, the chat or the help has the caller's keys
// (`keys_held`), or a key of the table waits in `pending_key`. A bank below 1 ends the visit
// (DEAD_BEAT_EXIT).
void PLACE_BETS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
                std::int16_t limit, std::uint8_t seat, std::int32_t& bank, char& pending_key,
                bool keys_held, std::optional<BetEntry>& entry);

// One key typed into the open entry (as screens::answer_within gives it).
// A bet, or none, closes the entry: the bet goes on the table and leaves
// the bank. Gives 'X' when the caller leaves the table and the key of a
// table command (the help, the chat, the mute choice) for the cycle to
// open, both closing the entry without a bet; else 0.
char bet_entry_key(CycleState& c, char typed);

// Closes the open entry without a bet once the table has left the betting
// (another node ended it): the last round is cleared as for no bet, and the
// caller is told the betting has closed.
void close_bet_entry(CycleState& c);

// Around a beat while the entry is open: before it, a RIP caller's line of
// digits is ended (a RIP command is read only at the start of a line);
// after it, the field is drawn again with the digits typed so far and the
// cursor after them.
void before_beat_in_entry(const BetEntry& entry);
void after_beat_in_entry(const BetEntry& entry);

// Whether the seat's bet is still at stake: from the bet placed until the
// seat's result is settled. A caller who leaves then leaves it to the house.
bool bet_at_stake(const store::KEY1& key, std::uint8_t seat);

// Records the seat's bet (ok = 1 when written) only while, on the record
// read under the lock, the table is still betting and its time not up, the
// seat has no bet yet and is still held by that player; the bet that
// completes the table ends the phase at once.
void GAMEBETUPDATE(const store::KEY1& key, std::uint8_t seat, std::int16_t amount,
                   std::int16_t player_no, std::uint8_t& ok);

}  // namespace game::engine
