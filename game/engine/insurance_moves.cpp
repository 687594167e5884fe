/*
 * Carries out the two answers a caller can give before the turns. Both first close the seat's part
 * in the table record and touch the bank only if that succeeded; insure also tests the offer and
 * the bank beforehand, so that a refusal leaves the seat still to answer.
 */
#include "game/engine/insurance_moves.h"

#include "base/saturating.h"
#include "game/engine/insurance_terms.h"
#include "game/engine/own_player.h"
#include "game/engine/phase_end.h"
#include "game/engine/phases.h"
#include "store/hand_totals.h"
#include "store/tables.h"

namespace game::engine {

bool insure(const store::KEY1& key, const store::KEY2& player_key, const store::GAMEREC& table,
            std::uint8_t seat, store::PLAYERREC& player) {
  const std::int16_t bet = table.BETS[seat];
  if (!insurance_offered(table.CARDS[2], bet)) return false;
  bool affordable = false;
  // This pass only looks at the bank in the stored record; it returns false because it changes
  // nothing.
  change_own_player(player_key, player, [&](const store::PLAYERREC& rec) {
    affordable = insurance_affordable(bet, rec.MONEY);
    return false;
  });
  if (!affordable) return false;
  // The seat's part first: an answer that comes after the phase has moved
  // on, or after the seat's time ran out, buys nothing.
  if (!NEXTPLAYER(key, seat, INSURANCE_SURRENDER, SEAT_PART)) return false;
  store::DAT5BBB dealer;
  store::CHECKVALUE(table.CARDS, dealer);
  change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    rec.MONEY -= insurance_premium(bet);
    // The premium is paid either way, but the mark is set only if the dealer has 21, for example
    // an ace with a king.
    if (dealer[1] == 21) rec.INSURANCE = 1;
    return true;
  });
  return true;
}

bool surrender(const store::KEY1& key, const store::KEY2& player_key,
               const store::GAMEREC& table, std::uint8_t seat, store::PLAYERREC& player) {
  bool ok = false;
  store::UPGAMENOBET(key, seat, INSURANCE_SURRENDER, ok);
  if (!ok) return false;
  const std::int32_t refund = surrender_refund(table.BETS[seat]);
  change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    // The sum saturates, so a refund to a very large bank cannot wrap round.
    rec.MONEY = base::saturating_add(rec.MONEY, refund);
    return true;
  });
  return true;
}

}  // namespace game::engine
