/*
 * Carries a seat's two cards from the table record into the player's record, draws them, and only
 * then clears the seat's action code. While that code stands, a later call does the whole step
 * again, so clearing it earlier would lose the retry. CHECKACTION_END is asked before the copy, to
 * learn whether any seat is still collecting, and after it, so that the last seat to finish ends
 * the phase.
 */
#include "game/engine/pick_up.h"

#include "game/display_mode.h"
#include "game/engine/engine_state.h"
#include "game/engine/hands.h"
#include "game/engine/phase_end.h"
#include "game/engine/phases.h"
#include "game/engine/round_view.h"
#include "game/engine/table_view.h"
#include "screens/clock_service.h"
#include "screens/round_screens.h"
#include "screens/table_screens.h"
#include "store/players.h"
#include "store/tables.h"

namespace game::engine {
namespace {

void show_seat(std::int16_t bet) {
  if (rip_mode()) {
    screens::SHOWEXITR();
    screens::SHOWDEALINGNOTR();
    screens::SHOWHELPR();
    if (engine.PCOUNT > 1) screens::CHATBUTTONSR();
    screens::SHOWBETR(bet);
    screens::SHOWMYFACER();
  } else {
    screens::SHOWBETA(bet);
    screens::SHOWDEALINGNOTA();
  }
}

}  // namespace

void PULL_CARDS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t /*player_no*/,
                std::uint8_t seat, std::int32_t& bank) {
  if (!store::valid_seat(seat)) return;
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  std::uint8_t pending = 0;
  CHECKACTION_END(key, PICKING_UP, pending);
  if (!found || !pending || table.ACTIONS[seat] == NOTHING_PENDING) return;

  // Each seat owns two neighbouring slots, counted from 1: seat 1 has DATA[1] and DATA[2], seat 3
  // has DATA[5] and DATA[6].
  const std::uint8_t first = table.DATA[2 * seat - 1];
  bool ok = false;
  store::PLAYERCARDUPDATE(player_key, first, table.DATA[2 * seat], ok);
  store::PLAYERREC player;
  // Reading the record back shows whether the first card arrived, and supplies the bank and totals
  // drawn below.
  store::FINDPLAYER(player_key, player, found);
  // Not landed: the seat keeps its action and the next beat tries again.
  if (!found || player.CARDS[1] != first) return;

  bank = player.MONEY;
  show_bank(bank);
  show_seat(table.BETS[seat]);
  SHOWCARDSX(key, seat);
  std::string text;
  STRING_TOTALS(player.TOTALS, text);
  show_score(text, SCORE_FINISHED);
  show_key_hint();

  END_SEAT_STEP(key, seat, PICKING_UP);
  CHECKACTION_END(key, PICKING_UP, pending);
  engine.FIRSTIN = true;
  engine.FIRSTPLAY = true;
}

}  // namespace game::engine
