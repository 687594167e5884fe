#pragma once
// What a caller may do with the hand in play: the second hand (CARDS2)
// while a split's second hand is played, else the first (CARDS).

#include <cstdint>

#include "store/player_record.h"

namespace game::engine {

struct TurnChoices {
  bool live = false;    // a total of 1..21: hit and stand are offered
  bool full = false;    // all ten slots hold a card: no card can be added
  bool double_down = false;
  bool split = false;
};

const store::DATXBBB& hand_in_play(const store::PLAYERREC& player);
store::DATXBBB& hand_in_play(store::PLAYERREC& player);

int cards_in(const store::DATXBBB& hand);

// Double on a first two cards worth 10 or 11 (hard or soft); split a first
// pair of one rank; either only when the bank can match the bet.
TurnChoices turn_choices(const store::PLAYERREC& player, std::int16_t bet);

}  // namespace game::engine
