/*
 * Settles one seat: PAY_ME writes the payment into the player's record first, then the dealer's
 * cards are revealed from a copy kept in Settling. turn_next_card shows one drawn card per call
 * and, after the last, finish_settling shows the result and ends the seat's step. Until then the
 * seat's action stays set on the table, so PAY_ME must not be called again for the seat while
 * settling holds a value: it would pay a second time.
 */
#include "game/engine/pay_me.h"

#include "base/clock.h"
#include "base/saturating.h"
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

// The single card drawn on a doubled hand follows the two dealt ones.
constexpr std::uint8_t kDoubledSlot = 3;

// Totals of a finished hand; a hand still being turned up uses CHECKVALUE without promote.
store::DAT5BBB final_totals(const store::DATXBBB& cards) {
  store::DAT5BBB totals;
  store::CHECKVALUE(cards, totals);
  promote(totals);
  return totals;
}

// The next slot holding a drawn card after `slot`; 0 when none is left.
std::uint8_t next_drawn(const store::DATXBBB& cards, std::uint8_t slot) {
  // Slots count from 1 and a zero slot is empty, so gaps are stepped over.
  for (std::uint8_t next = slot + 1; next <= store::DATXBBB::size(); ++next) {
    if (cards[next] != 0) return next;
  }
  return 0;
}

void show_outcome(bool won, std::int32_t paid) {
  if (rip_mode()) {
    screens::SHOWOUTCOMER(won, paid);
  } else {
    screens::SHOWOUTCOMEA(won, paid);
  }
}

// The caller's doubled card and total, what the settlement paid and the
// bank; then the seat is settled.
void finish_settling(const Settling& settling) {
  const store::PLAYERREC& player = settling.player;
  show_dealer_score(totals_text(final_totals(settling.dealer)));
  if (player.STATUS == HAND_DOUBLED) {
    show_card_up(player.CARDS[kDoubledSlot], screens::OWNPLACE, kDoubledSlot);
  }
  show_score(totals_text(final_totals(player.CARDS)), SCORE_FINISHED);
  show_outcome(settling.won, settling.paid);
  show_bank(player.MONEY);

  std::uint8_t pending = 0;
  // The seat's step ends before the phase is checked, so the last seat to settle moves the table
  // on here.
  END_SEAT_STEP(settling.table_key, settling.seat, SETTLEMENT);
  CHECKACTION_END(settling.table_key, SETTLEMENT, pending);
  if (rip_mode()) {
    screens::SHOWEXITR();
    screens::SHOWHELPR();
  } else {
    show_key_hint();
  }
}

}  // namespace

void PAY_ME(const store::KEY1& key, const store::KEY2& player_key, std::int16_t /*player_no*/,
            std::uint8_t seat, std::optional<Settling>& settling) {
  if (!store::valid_seat(seat)) return;
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  std::uint8_t pending = 0;
  CHECKACTION_END(key, SETTLEMENT, pending);
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  // The comparison is strict: with a wait of 5, a deadline 5 units past still pays and one 6 past
  // ends the phase unpaid.
  if (pending && store::deadline(table) + store::state.WAITPERIOD <
                     store::since_stamp_day(now, today, store::changed_day(table))) {
    store::IMPULSEUPDATE(key, SETTLEMENT, true, now, today);
    return;
  }
  // A seat that was settled, or never dealt in, has nothing pending and is left alone.
  if (table.ACTIONS[seat] == NOTHING_PENDING) return;

  const std::uint8_t dealer_best = final_totals(table.CARDS)[1];
  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  if (!found) return;

  const std::int16_t bet = table.BETS[seat];
  std::int32_t before = 0;
  std::int32_t stake = bet;
  std::int32_t winnings = 0;
  // The winnings are worked out on the record read under the lock, and the insurance is cleared in
  // the same write that pays it.
  const bool paid = change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    before = rec.MONEY;
    // Winnings include the returned stake, so the win test needs the doubled one: a bet of 10
    // doubled stakes 20 and must bring back more than that.
    if (rec.STATUS == HAND_DOUBLED) stake *= 2;
    winnings = seat_winnings(rec, bet, table.BLACKJACK, dealer_best);
    rec.MONEY = base::saturating_add(rec.MONEY, winnings);
    rec.INSURANCE = 0;
    return true;
  });
  // Without a stored payment nothing is revealed and the seat's action stays set.
  if (!paid) return;
  // A full bank takes less than was won; the win is still a win.
  const bool won = winnings > stake;
  if (won) {
    sound_fanfare();
  } else if (winnings == 0) {
    sound_alarm();
  }
  // The amount shown is what the bank really gained: 20 won on a bank of 2147483640 shows as 7.
  settling = Settling{key, seat, table.CARDS, 2, player, won, player.MONEY - before,
                      base::clock_ms() + kRevealPauseMs};
  show_dealer_card(table.CARDS[1], 1);
  // With no drawn card there is no pause to wait for, so the seat settles within this call.
  if (next_drawn(table.CARDS, 2) == 0) turn_next_card(settling);
}

// For a dealer's 10, 2, 3, 3 the first call shows 15; the second shows 18, then calls itself once
// more, finds no card and settles.
void turn_next_card(std::optional<Settling>& settling) {
  if (!settling) return;
  const std::uint8_t slot = next_drawn(settling->dealer, settling->shown);
  if (slot == 0) {
    // Finishing reads from settling, so the reset has to come after it.
    finish_settling(*settling);
    settling.reset();
    return;
  }
  settling->shown = slot;
  settling->next_at = base::clock_ms() + kRevealPauseMs;
  show_card_up(settling->dealer[slot], screens::DEALERPLACE, slot);
  store::DATXBBB turned{};
  // Only the cards turned so far are counted, so the total gives away nothing still hidden.
  for (std::uint8_t s = 1; s <= slot; ++s) turned[s] = settling->dealer[s];
  store::DAT5BBB running;
  store::CHECKVALUE(turned, running);
  show_dealer_score(totals_text(running));
  // The last card is followed by the outcome at once.
  if (next_drawn(settling->dealer, slot) == 0) turn_next_card(settling);
}

void show_dealer_turned_up(const store::DATXBBB& cards, std::uint8_t up_to_slot) {
  store::DATXBBB turned{};
  for (std::uint8_t slot = 1; slot <= up_to_slot && slot <= store::DATXBBB::size(); ++slot) {
    turned[slot] = cards[slot];
    if (cards[slot] == 0) continue;
    // The two dealt cards have their own drawing call; drawn cards go by place and slot.
    if (slot <= 2) {
      show_dealer_card(cards[slot], slot);
    } else {
      show_card_up(cards[slot], screens::DEALERPLACE, slot);
    }
  }
  store::DAT5BBB totals;
  store::CHECKVALUE(turned, totals);
  // While a drawn card is still to come the total stays a running one, as in turn_next_card.
  if (next_drawn(cards, up_to_slot) == 0) promote(totals);
  show_dealer_score(totals_text(totals));
}

void show_turned_up(const Settling& settling) {
  show_dealer_turned_up(settling.dealer, settling.shown);
}

}  // namespace game::engine
