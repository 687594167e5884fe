#include "game/engine/pay_me.h"

#include "base/saturating.h"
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

store::DAT5BBB final_totals(const store::DATXBBB& cards) {
  store::DAT5BBB totals;
  store::CHECKVALUE(cards, totals);
  promote(totals);
  return totals;
}

void show_outcome(bool won, std::int32_t paid) {
  if (rip_mode()) {
    screens::SHOWOUTCOMER(won, paid);
  } else {
    screens::SHOWOUTCOMEA(won, paid);
  }
}

// The dealer's hand, the caller's doubled card and total, and what the
// settlement paid.
void show_settlement(const store::DATXBBB& dealer, const store::PLAYERREC& player, bool won,
                     std::int32_t paid) {
  reveal_dealer(dealer);
  if (player.STATUS == HAND_DOUBLED) {
    show_card_up(player.CARDS[kDoubledSlot], screens::OWNPLACE, kDoubledSlot);
  }
  show_score(totals_text(final_totals(player.CARDS)), SCORE_FINISHED);
  show_outcome(won, paid);
}

}  // namespace

void reveal_dealer(const store::DATXBBB& cards) {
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
  show_dealer_score(totals_text(final_totals(cards)));
}

void PAY_ME(const store::KEY1& key, const store::KEY2& player_key, std::int16_t /*player_no*/,
            std::uint8_t seat) {
  if (!store::valid_seat(seat)) return;
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  std::uint8_t pending = 0;
  CHECKACTION_END(key, SETTLEMENT, pending);
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  if (pending && store::deadline(table) + store::state.WAITPERIOD <
                     store::since_stamp_day(now, today, store::changed_day(table))) {
    store::IMPULSEUPDATE(key, SETTLEMENT, true, now, today);
    return;
  }
  if (table.ACTIONS[seat] == NOTHING_PENDING) return;

  const std::uint8_t dealer_best = final_totals(table.CARDS)[1];
  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  if (!found) return;

  const std::int16_t bet = table.BETS[seat];
  std::int32_t before = 0;
  std::int32_t stake = bet;
  std::int32_t winnings = 0;
  const bool paid = change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    before = rec.MONEY;
    if (rec.STATUS == HAND_DOUBLED) stake *= 2;
    winnings = seat_winnings(rec, bet, table.BLACKJACK, dealer_best);
    rec.MONEY = base::saturating_add(rec.MONEY, winnings);
    rec.INSURANCE = 0;
    return true;
  });
  if (!paid) return;
  // A full bank takes less than was won; the win is still a win.
  const bool won = winnings > stake;
  if (won) {
    sound_fanfare();
  } else if (winnings == 0) {
    sound_alarm();
  }
  show_settlement(table.CARDS, player, won, player.MONEY - before);
  show_bank(player.MONEY);

  END_SEAT_STEP(key, seat, SETTLEMENT);
  CHECKACTION_END(key, SETTLEMENT, pending);
  if (rip_mode()) {
    screens::SHOWEXITR();
    screens::SHOWHELPR();
  } else {
    show_key_hint();
  }
}

}  // namespace game::engine
