/*
 * Plays the dealer's hand once for the whole table. DEALER_PLAY first has CHECKPLAYERBUST read the
 * players' records, then under the table's lock either draws through draw_dealer_hand or only
 * totals the two cards, and picks the next phase.
 */
#include "game/engine/dealer_hand.h"

#include "game/engine/phases.h"
#include "game/engine/settlement.h"
#include "game/engine/shoe.h"
#include "screens/clock_service.h"
#include "store/hand_totals.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/players.h"
#include "store/tables.h"

namespace game::engine {
namespace {

constexpr std::uint8_t kDealerStands = 17;
constexpr std::size_t kFirstDrawnSlot = 3;

// A card byte of 0 marks a free slot; the result 0 means that none is left.
std::size_t free_dealer_slot(const store::DATXBBB& cards) {
  for (std::size_t slot = kFirstDrawnSlot; slot <= store::DATXBBB::size(); ++slot) {
    if (cards[slot] == 0) return slot;
  }
  return 0;
}

// STATUS2 counts only if the second hand holds a card; without a split the first hand decides
// alone.
bool player_out(const store::PLAYERREC& player) {
  const bool has_second = player.CARDS2[1] != 0;
  return player.STATUS == HAND_BUST && (!has_second || player.STATUS2 == HAND_BUST);
}

}  // namespace

void draw_dealer_hand(store::GAMEREC& rec) {
  store::CHECKVALUE(rec.CARDS, rec.TOTALD);
  promote(rec.TOTALD);
  // Both the total and the free slot are worked out afresh after each card, since an ace can drop
  // from 11 to 1: ace and 5 count 16, a king leaves 16, a 2 makes 18 and ends the loop.
  for (std::size_t slot = free_dealer_slot(rec.CARDS);
       slot != 0 && best_total(rec.TOTALD) < kDealerStands; slot = free_dealer_slot(rec.CARDS)) {
    rec.CARDS[slot] = take_card(rec);
    store::CHECKVALUE(rec.CARDS, rec.TOTALD);
    promote(rec.TOTALD);
  }
}

void CHECKPLAYERBUST(const store::KEY1& key, std::uint8_t& all_bust,
                     std::uint8_t& dealer_must_draw) {
  dealer_must_draw = 0;
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  all_bust = 1;
  for (std::size_t seat = 1; seat <= store::SEATS; ++seat) {
    if (table.BETS[seat] <= 0 || table.CHAIRS[seat] <= 0) continue;
    store::KEY2 player_key;
    store::IN100(table.CHAIRS[seat], player_key);
    store::PLAYERREC player;
    store::FINDPLAYER(player_key, player, found);
    // A seat whose player record is not found counts as out, so it cannot make the dealer draw.
    if (!found || player_out(player)) continue;
    all_bust = 0;
    // A blackjack is still to be settled, but further dealer cards make no difference to it.
    if (player.STATUS != HAND_BLACKJACK) dealer_must_draw = 1;
  }
}

void DEALER_PLAY(const store::KEY1& key) {
  std::uint8_t all_bust = 0;
  std::uint8_t must_draw = 0;
  // The players' hands are read before the table's lock: no node changes
  // them while the table is in phase 6.
  CHECKPLAYERBUST(key, all_bust, must_draw);
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       // Another node may have played the hand since the players were read; the
                       // phase then differs and nothing is written.
                       if (!t.find_read(key, rec) || rec.FUNC != DEALERS_HAND) return;
                       rec.FUNC = SETTLEMENT;
                       if (must_draw) {
                         draw_dealer_hand(rec);
                       } else {
                         store::CHECKVALUE(rec.CARDS, rec.TOTALD);
                         promote(rec.TOTALD);
                         if (all_bust) rec.FUNC = ALL_BUST;
                       }
                       // The next phase starts from the marks kept in SAVEACT, where the deal put
                       // one for each seat dealt in.
                       rec.ACTIONS = rec.SAVEACT;
                       store::stamp_change(rec, today, now);
                       t.write(rec);
                     });
}

}  // namespace game::engine
