/*
 * Deals a round into the table record and clears old hands. DEAL_CARDS takes the table's lock,
 * checks the phase and lets deal_round fill the copy it then writes back. RESETALLPLAYERCARDS
 * comes afterwards, because it tells the seats left out by their empty slots in the dealt record.
 */
#include "game/engine/deal.h"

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

void deal_round(store::GAMEREC& rec, std::int32_t now, std::int32_t today, std::int16_t wait) {
  rec.ACTIONS.fill(0);
  rec.SAVEACT.fill(0);
  rec.CARDS.fill(0);
  rec.DATA.fill(0);
  rec.FUNC = PICKING_UP;
  rec.BLACKJACK = 0;
  for (std::size_t seat = 1; seat <= store::SEATS; ++seat) {
    // A seat without a bet keeps the zeros set above: no cards, and nothing to act on.
    if (rec.BETS[seat] <= 0) continue;
    // Seat s owns slots 2s-1 and 2s of DATA, so seat 2 has 3 and 4.
    rec.DATA[2 * seat - 1] = take_card(rec);
    rec.SAVEACT[seat] = MUST_ACT;
  }
  rec.CARDS[1] = take_card(rec);
  for (std::size_t seat = 1; seat <= store::SEATS; ++seat) {
    if (rec.BETS[seat] > 0) rec.DATA[2 * seat] = take_card(rec);
  }
  rec.CARDS[2] = take_card(rec);
  store::CHECKVALUE(rec.CARDS, rec.TOTALD);
  // Two cards make 21 only as an ace with a ten-valued card.
  if (rec.TOTALD[1] == 21) rec.BLACKJACK = DEALER_BLACKJACK;
  rec.ACTIONS = rec.SAVEACT;
  store::stamp_change(rec, today, now);
  store::deadline(rec) = now + wait;
}

void DEAL_CARDS(const store::KEY1& key, const store::KEY2& /*player_key*/,
                std::int16_t /*player_no*/, std::uint8_t /*seat*/, std::int32_t /*bank*/,
                std::uint8_t& dealt) {
  dealt = 0;
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       // The phase is tested again under the lock: a second node finds PICKING_UP
                       // here and leaves dealt at 0.
                       if (!t.find_read(key, rec) || rec.FUNC != DEALING) return;
                       deal_round(rec, now, today, store::state.WAITPERIOD);
                       t.write(rec);
                       dealt = 1;
                     });
}

void RESETALLPLAYERCARDS(const store::KEY1& key) {
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  for (std::size_t seat = 1; seat <= store::SEATS; ++seat) {
    // An empty first slot means the seat was not dealt in.
    if (table.CHAIRS[seat] <= 0 || table.DATA[2 * seat - 1] != 0) continue;
    store::KEY2 player_key;
    store::IN100(table.CHAIRS[seat], player_key);
    store::PLAYERCARDRESET(player_key);
  }
}

}  // namespace game::engine
