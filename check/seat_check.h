#pragma once
// The seats of every table against the players: each seated number has a
// player record, and nobody sits twice (at one table or at two). A seat
// whose node is gone (seat_liveness.h) is only noted: every node frees
// such a seat when it looks at the table, whatever it holds. Read the
// way a node reads, through the store under each set's lock: the table
// records in one step, then the players. Only for a table set and a player
// set already found sound, each with its journal and nothing in it to
// settle, so opening them changes no file.

#include "check/file_set_check.h"

namespace check {

// One fault per seat at fault, one note per seat of a gone node.
SetReport seat_report();

}  // namespace check
