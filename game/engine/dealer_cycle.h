#pragma once
// One beat of the play cycle: read the table, show the time left, count the
// seats, and run the step of the table's current phase for this node's
// seat. Steps that concern the whole table are done by whichever node's
// beat gets there first; every step decides again under the table's lock.

#include <cstdint>
#include <optional>
#include <string>

#include "game/engine/bet_entry.h"
#include "game/engine/pay_me.h"

#include "screens/chat_screens.h"
#include "store/types.h"

namespace game::engine {

// What a node carries from beat to beat while its caller sits at a table.
struct CycleState {
  store::KEY1 table_key;
  store::KEY2 player_key;
  std::int16_t player_no = 0;
  std::int16_t limit = 0;
  std::uint8_t seat = 0;
  std::int32_t bank = 0;              // as last shown
  std::int32_t next_beat = 0;         // time stamp of the next beat; 0 = at once
  std::uint8_t force = 0;             // a step wants the next beat at once
  char pending_key = 0;               // read and not yet handled; 0 = none
  // The help or the chat has the caller's keys: the steps get none and the
  // bet entry waits to open until they come back.
  bool keys_held = false;
  std::uint8_t pending_phase = 0;     // the phase the caller saw when typing it
  std::int64_t pending_at = 0;        // when it was read (base::clock_ms)
  std::uint8_t last_phase = 0;        // FUNC after the last beat
  std::uint8_t turn_seat = 0;         // whose turn it was after the last beat; 0 = nobody's
  std::uint8_t reset = 0;             // this node dealt the round's cards
  std::string prompt_keys;            // the keys the step's prompt waits for; none = no prompt
  std::optional<BetEntry> bet_entry;  // open while the caller types a bet
  std::optional<Settling> settling;   // the dealer's hand still being turned up
  std::int32_t deadline = 0;          // the phase's deadline after the last beat,
  std::int32_t deadline_day = 0;      // on the scale of the stamps of this day
  screens::SeatFlags other_seats{};   // 1 for each seat another caller holds
};

// One beat. Clears `force`, `reset` and `prompt_keys` first; sets PCOUNT,
// `other_seats`, `prompt_keys` from the step and, from the table as the step
// left it, `last_phase`, `turn_seat` and the deadline (left as they were
// when the table has no record). Marks the seat whose
// turn it is before the step and again after it. A pending prompt's key no
// longer typed for the step's prompt (typed_ahead.h) is dropped before the
// step. A caller without a hand in the round is shown it as it goes
// (sitting_out.h).
void DEALERCYCLE(CycleState& c);

}  // namespace game::engine
