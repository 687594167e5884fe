#pragma once
// Ending a seat's part of a phase, and the phase itself once no seat has
// anything left to do. Each is one locked step on the table record, decided
// on the copy read under the lock, so racing nodes end a phase once.

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// NEXTPLAYER modes.
inline constexpr std::uint8_t SEAT_PART = 0;  // a seat's answer in phase 4
inline constexpr std::uint8_t SEAT_TURN = 1;  // a seat's turn in phase 5

// pending = 1 while some seat still has an action code; when none has and
// the table is still in `phase`, the phase ends at once. pending = 0 when
// the table has no record.
void CHECKACTION_END(const store::KEY1& key, std::uint8_t phase, std::uint8_t& pending);

// The seat has collected its part of `phase` (its cards, its payout): its
// action code goes to 0 and the table's last-change time is now; the phase's
// deadline and its day stay. Nothing changes once the table has left `phase`
// or the seat has nothing pending in it; true when the change landed. The
// caller then asks CHECKACTION_END.
bool END_SEAT_STEP(const store::KEY1& key, std::uint8_t seat, std::uint8_t phase);

// The seat is done with `phase`: its action code goes to 0. Only while the
// seat still has its part to do: in SEAT_TURN mode while it holds the turn,
// which then passes to the lowest waiting seat with a fresh turn's time, so
// a late time-out on one node never takes the turn from the next seat; in
// SEAT_PART mode while it must still answer. Nothing changes once the table
// has left `phase`. True when the change landed. Then CHECKACTION_END.
bool NEXTPLAYER(const store::KEY1& key, std::uint8_t seat, std::uint8_t phase, std::uint8_t mode);

// Any seated node may end a turn whose time has run out, so that a turn
// never waits on a node that is gone or busy: the seat holding the turn is
// done, as its own node would have found at its time-out. Decided on the
// copy read under the lock (the phase, the turn and its deadline), so a turn
// given fresh time by a card meanwhile is left alone. Then CHECKACTION_END.
void END_OVERDUE_TURN(const store::KEY1& key);

}  // namespace game::engine
