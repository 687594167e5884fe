#pragma once
// The utility's one job per run: find a player by BBS name or by alias and
// give the player a new alias and a new face number.
//
// The search by name finds the name as the game's sign-in files it (case,
// and blanks around and between first and last name, do not count); the
// search by alias compares exactly. It runs over every player number from 1
// to the master record's count; the lowest number that matches wins. An empty entry, no players, no match, an empty face entry
// or a face entry that is not a whole number from 1 to 60 ends the job
// silently. Each change is one locked step on the player's record as it
// stands then, so the bank a game node wrote meanwhile is kept.
//
// Screen (column, row): prompt at 15,12; the 30-cell entry field after
// column 22 of row 13, the 2-cell face field after column 35 of row 13; the
// help or outcome line at 15,15, the lowest row drawn.

#include "utility/console.h"

namespace utility {

inline constexpr int kLowestRowDrawn = 15;

// REQUIRES: the three data file sets are open.
void UPDATEBYNAME(Console& console);
void UPDATEBYALIAS(Console& console);

}  // namespace utility
