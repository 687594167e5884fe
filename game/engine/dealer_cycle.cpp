#include "game/engine/dealer_cycle.h"

#include "base/clock.h"
#include "game/engine/deal.h"
#include "game/engine/dealer_hand.h"
#include "game/engine/engine_state.h"
#include "game/engine/insurance_step.h"
#include "game/engine/pay_me.h"
#include "game/engine/phases.h"
#include "game/engine/pick_up.h"
#include "game/engine/place_bets.h"
#include "game/engine/shuffle_cards.h"
#include "game/engine/sitting_out.h"
#include "game/engine/table_view.h"
#include "game/engine/turn_step.h"
#include "game/engine/typed_ahead.h"
#include "screens/clock_service.h"
#include "screens/table_screens.h"
#include "store/game_files.h"
#include "store/tables.h"

namespace game::engine {
namespace {

// The keys the step's prompt waits for; none when it waits for none.
std::string run_phase_step(CycleState& c, std::uint8_t phase) {
  switch (phase) {
    case BETWEEN_ROUNDS:
      SHUFFLE_CARDS(c.table_key, c.bank);
      break;
    case BETTING:
      PLACE_BETS(c.table_key, c.player_key, c.player_no, c.limit, c.seat, c.bank, c.pending_key,
                 c.keys_held, c.bet_entry);
      break;
    case DEALING:
      DEAL_CARDS(c.table_key, c.player_key, c.player_no, c.seat, c.bank, c.reset);
      break;
    case PICKING_UP:
      PULL_CARDS(c.table_key, c.player_key, c.player_no, c.seat, c.bank);
      break;
    case INSURANCE_SURRENDER:
      return INS_SURRENDER(c.table_key, c.player_key, c.force, c.player_no, c.seat, c.bank,
                           c.pending_key);
    case TURNS:
      return PLAY_CARDS(c.table_key, c.player_key, c.force, c.player_no, c.seat, c.pending_key);
    case DEALERS_HAND:
      DEALER_PLAY(c.table_key);
      break;
    case SETTLEMENT:
      PAY_ME(c.table_key, c.player_key, c.player_no, c.seat, c.settling);
      break;
    default:
      // The round-over codes 8 and 99 move on at once: no code above 7
      // waits for a deadline.
      store::IMPULSEUPDATE(c.table_key, phase, false, screens::TIMESTAMP(), screens::DATESTAMP());
      break;
  }
  return {};
}

// The seat whose turn it is; 0 outside the turns.
std::uint8_t turn_seat_of(const store::GAMEREC& table) {
  for (std::uint8_t seat = 1; seat <= 5 && table.FUNC == TURNS; ++seat) {
    if (table.ACTIONS[seat] == HAS_TURN) return seat;
  }
  return 0;
}

}  // namespace

void DEALERCYCLE(CycleState& c) {
  c.force = 0;
  c.reset = 0;
  c.prompt_keys.clear();
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(c.table_key, table, found);
  if (!found) return;
  // A seat whose node is gone would hold the round up for good: whichever
  // node sees it first frees it, as its own node would have on leaving.
  if (store::FREEDEADSEATS(c.table_key, table)) {
    store::FINDGAME(c.table_key, table, found);
    if (!found) return;
  }
  screens::WRITETIMELEFT(store::deadline(table),
                         base::since_stamp_day(screens::TIMESTAMP(), screens::DATESTAMP(),
                                               store::changed_day(table)));
  if (waits_for_prompt(c.pending_key) &&
      !typed_for_prompt(c.pending_phase, c.pending_at, table.FUNC, base::clock_ms())) {
    c.pending_key = 0;
  }
  // Marked before the step: the caller's own turn is drawn with its prompt.
  mark_turn(c.seat, turn_seat_of(table));

  engine.PCOUNT = 0;
  for (std::uint8_t seat = 1; seat <= store::SEATS; ++seat) {
    const bool taken = table.CHAIRS[seat] > 0;
    engine.PCOUNT = static_cast<std::int16_t>(engine.PCOUNT + (taken ? 1 : 0));
    c.other_seats[seat] = taken && seat != c.seat ? 1 : 0;
  }
  // This beat's locks cover the files as they are now.
  store::refresh_size(store::state.GAME);
  store::refresh_size(store::state.PLAYER);

  if (table.FUNC != BETTING) close_bet_entry(c);
  if (table.FUNC != INSURANCE_SURRENDER) close_offers();
  c.prompt_keys = run_phase_step(c, table.FUNC);
  if (c.prompt_keys.empty()) close_offers();

  store::FINDGAME(c.table_key, table, found);
  if (!found) return;
  c.last_phase = table.FUNC;
  c.deadline = store::deadline(table);
  c.deadline_day = store::changed_day(table);
  c.turn_seat = turn_seat_of(table);
  mark_turn(c.seat, c.turn_seat);
  follow_round_without_hand(table, c.seat, c.player_key);
}

}  // namespace game::engine
