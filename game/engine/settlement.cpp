/*
 * Works out what a seat gets back when a round ends. seat_winnings adds up insurance, first hand
 * and second hand; except for a blackjack, which has its own rate, each hand is totalled afresh
 * from its cards and set against the dealer's total by hand_return. The sum is only returned: no
 * record is changed here.
 */
#include "game/engine/settlement.h"

#include "game/engine/insurance_terms.h"
#include "store/hand_totals.h"

namespace game::engine {

std::uint8_t best_total(const store::DAT5BBB& totals) {
  return totals[2] != 0 ? totals[2] : totals[1];
}

// An ace and a 6 total 7 or 17: entry 1 becomes 17 and entry 2 becomes 0, which best_total reads
// as no soft total. A second call then changes nothing.
void promote(store::DAT5BBB& totals) {
  if (totals[2] != 0 && totals[2] < 22 && totals[2] > totals[1]) {
    totals[1] = totals[2];
    totals[2] = 0;
  }
}

std::uint8_t best_total_of(const store::DATXBBB& hand) {
  store::DAT5BBB totals;
  store::CHECKVALUE(hand, totals);
  return best_total(totals);
}

std::int32_t hand_return(std::uint8_t hand_best, std::uint8_t dealer_best, std::int32_t stake) {
  // Must come first: 22 against a dealer's 23 would otherwise count as a win on the next line.
  if (hand_best > 21) return 0;
  if (dealer_best < hand_best || dealer_best > 21) return 2 * stake;
  if (dealer_best == hand_best) return stake;
  return 0;
}

std::int32_t seat_winnings(const store::PLAYERREC& player, std::int16_t bet,
                           std::uint8_t dealer_blackjack, std::uint8_t dealer_best) {
  std::int32_t won = 0;
  if (player.INSURANCE == 1) won += insurance_return(bet);
  std::int32_t stake = bet;
  if (player.STATUS == HAND_DOUBLED) stake *= 2;
  // A first hand without cards was never dealt (or was taken away): it
  // wins nothing, whatever the dealer holds.
  const bool dealt = player.CARDS[1] != 0;
  if (dealt && player.STATUS == HAND_BLACKJACK) {
    // Integer division drops the half: a stake of 5 gives 25 / 2 = 12.
    won += dealer_blackjack == DEALER_BLACKJACK ? stake : stake * 5 / 2;
  } else if (dealt) {
    won += hand_return(best_total_of(player.CARDS), dealer_best, stake);
  }
  // Takes `bet`, not `stake`, so doubling the first hand never raises what the second one pays.
  if (player.CARDS2[1] != 0) won += hand_return(best_total_of(player.CARDS2), dealer_best, bet);
  return won;
}

}  // namespace game::engine
