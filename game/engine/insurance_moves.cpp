#include "game/engine/insurance_moves.h"

#include "game/engine/insurance_terms.h"
#include "game/engine/own_player.h"
#include "store/hand_totals.h"
#include "store/tables.h"

namespace game::engine {

bool insure(const store::KEY1& key, const store::KEY2& player_key, const store::GAMEREC& table,
            std::uint8_t seat, store::PLAYERREC& player) {
  const std::int16_t bet = table.BETS[seat];
  if (!insurance_offered(table.CARDS[2], bet)) return false;
  store::DAT5BBB dealer;
  store::CHECKVALUE(table.CARDS, dealer);
  const bool insured = change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    if (!insurance_affordable(bet, rec.MONEY)) return false;
    rec.MONEY -= insurance_premium(bet);
    if (dealer[1] == 21) rec.INSURANCE = 1;
    return true;
  });
  if (insured) store::FINISHGAMEACTION(key, seat);
  return insured;
}

void surrender(const store::KEY1& key, const store::KEY2& player_key,
               const store::GAMEREC& table, std::uint8_t seat, store::PLAYERREC& player) {
  const std::int32_t refund = surrender_refund(table.BETS[seat]);
  change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    rec.MONEY += refund;
    return true;
  });
  bool ok = false;
  store::UPGAMENOBET(key, seat, ok);
}

}  // namespace game::engine
