#pragma once
// The high-score step at the end of a visit in which the caller sat.

namespace game {

// Reads every player record, keeps the ten best banks and writes the
// bulletin into the game path. Without a master record nothing is written.
// REQUIRES: the three data file sets are open.
void HIGHSCORES();

}  // namespace game
