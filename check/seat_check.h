#pragma once
// The seats of every table against the players: each seated number has a
// player record, and nobody sits twice (at one table or at two). Read the
// way a node reads, through the store under each set's lock: the table
// records in one step, then the players. Only for a table set and a player
// set already found sound, each with its journal and nothing in it to
// settle, so opening them changes no file.

#include <string>
#include <vector>

namespace check {

// One line per fault; none when every seat is sound.
std::vector<std::string> seat_faults();

}  // namespace check
