#pragma once
// The high-score step at the end of a visit in which the caller sat.

#include <cstdint>

namespace game {

// Reads every player record, keeps the ten best banks and writes the
// bulletin into the game path. Without a master record nothing is written.
// Returns the place (1..10) of player `player_no` among the ten, 0 when he
// holds none.
// REQUIRES: the three data file sets are open.
int HIGHSCORES(std::int16_t player_no = 0);

}  // namespace game
