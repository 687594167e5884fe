#include "game/engine/pay_me.h"

#include "door/door_driver.h"
#include "game/display_mode.h"
#include "game/engine/hands.h"
#include "game/engine/own_player.h"
#include "game/engine/phase_end.h"
#include "game/engine/phases.h"
#include "game/engine/round_view.h"
#include "game/engine/settlement.h"
#include "screens/clock_service.h"
#include "screens/round_screens.h"
#include "screens/screen_places.h"
#include "screens/table_screens.h"
#include "store/hand_totals.h"
#include "store/heartbeat.h"
#include "store/players.h"
#include "store/state.h"
#include "store/tables.h"

namespace game::engine {
namespace {

// The dealer turns one card at a time, so the caller can follow the draw.
constexpr std::int64_t kRevealPauseMs = 999;
constexpr std::uint8_t kDoubledSlot = 3;

// The hole card face up, then each drawn card with the running total.
std::uint8_t reveal_dealer(const store::DATXBBB& cards) {
  show_dealer_card(cards[1], 1);
  store::DATXBBB shown;
  shown[1] = cards[1];
  shown[2] = cards[2];
  for (std::uint8_t slot = 3; slot <= store::DATXBBB::size(); ++slot) {
    if (cards[slot] == 0) continue;
    door::pause_ms(kRevealPauseMs);
    shown[slot] = cards[slot];
    show_card_up(cards[slot], screens::DEALERPLACE, slot);
    store::DAT5BBB running;
    store::CHECKVALUE(shown, running);
    show_dealer_score(totals_text(running));
  }
  store::DAT5BBB totals;
  store::CHECKVALUE(cards, totals);
  promote(totals);
  show_dealer_score(totals_text(totals));
  return totals[1];
}

}  // namespace

void PAY_ME(const store::KEY1& key, const store::KEY2& player_key, std::int16_t /*player_no*/,
            std::uint8_t seat) {
  if (seat < 1 || seat > 5) return;
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  std::uint8_t pending = 0;
  CHECKACTION_END(key, SETTLEMENT, pending);
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  if (pending && table.IMPULSE[1] + store::state.WAITPERIOD <
                     store::since_stamp_day(now, today, table.IMPULSE[2])) {
    store::IMPULSEUPDATE(key, SETTLEMENT, true, now, today);
    return;
  }
  if (table.ACTIONS[seat] == NOTHING_PENDING) return;

  const std::uint8_t dealer_best = reveal_dealer(table.CARDS);
  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  if (!found) return;
  if (player.STATUS == HAND_DOUBLED) {
    show_card_up(player.CARDS[kDoubledSlot], screens::OWNPLACE, kDoubledSlot);
  }
  store::DAT5BBB first;
  store::CHECKVALUE(player.CARDS, first);
  promote(first);
  show_score(totals_text(first), SCORE_FINISHED);

  const std::int16_t bet = table.BETS[seat];
  std::int32_t before = 0;
  std::int32_t stake = bet;
  const bool paid = change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    before = rec.MONEY;
    if (rec.STATUS == HAND_DOUBLED) stake *= 2;
    rec.MONEY += seat_winnings(rec, bet, table.BLACKJACK, dealer_best);
    rec.INSURANCE = 0;
    return true;
  });
  if (!paid) return;
  const bool won = player.MONEY > before + stake;
  if (won) {
    sound_fanfare();
  } else if (player.MONEY == before) {
    sound_alarm();
  }
  if (rip_mode()) {
    screens::SHOWOUTCOMER(won, player.MONEY - before);
  } else {
    screens::SHOWOUTCOMEA(won, player.MONEY - before);
  }
  show_bank(player.MONEY);

  END_SEAT_STEP(key, seat, SETTLEMENT);
  CHECKACTION_END(key, SETTLEMENT, pending);
  if (rip_mode()) {
    screens::SHOWEXITR();
    screens::SHOWHELPR();
  } else {
    screens::SHOWEXITA();
  }
}

}  // namespace game::engine
