/*
 * Works out what a player record and a bet allow, changing neither. The SPLIT state picks the
 * hand, CHECKVALUE gives its totals, and turn_choices joins these with the card count and the
 * bank.
 */
#include "game/engine/turn_choices.h"

#include "game/engine/card_rank.h"
#include "game/engine/settlement.h"
#include "store/hand_totals.h"

namespace game::engine {
namespace {

// An ace can give a hand two totals, and one in range is enough: ace and nine pass 10..11 on the
// hard 10.
bool either_total(const store::DAT5BBB& totals, std::uint8_t low, std::uint8_t high) {
  return (totals[1] >= low && totals[1] <= high) || (totals[2] >= low && totals[2] <= high);
}

}  // namespace

const store::DATXBBB& hand_in_play(const store::PLAYERREC& player) {
  return player.SPLIT == PLAYING_SECOND ? player.CARDS2 : player.CARDS;
}

store::DATXBBB& hand_in_play(store::PLAYERREC& player) {
  return player.SPLIT == PLAYING_SECOND ? player.CARDS2 : player.CARDS;
}

int cards_in(const store::DATXBBB& hand) {
  int n = 0;
  for (std::uint8_t card : hand) n += card != 0 ? 1 : 0;
  return n;
}

TurnChoices turn_choices(const store::PLAYERREC& player, std::int16_t bet) {
  const store::DATXBBB& hand = hand_in_play(player);
  store::DAT5BBB totals;
  store::CHECKVALUE(hand, totals);
  // After a split each hand again holds two cards, so the count alone would offer a double or
  // another split there.
  const bool first_two = player.SPLIT == NOT_SPLIT && cards_in(hand) == 2;
  const bool can_match = bet <= player.MONEY;
  TurnChoices choices;
  choices.live = either_total(totals, 1, 21);
  choices.full = cards_in(hand) == static_cast<int>(store::DATXBBB::size());
  choices.double_down = first_two && can_match && either_total(totals, 10, 11);
  choices.split = first_two && can_match && player.STATUS2 == HAND_LIVE &&
                  same_rank(hand[1], hand[2]);
  return choices;
}

}  // namespace game::engine
