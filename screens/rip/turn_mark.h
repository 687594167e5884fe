#pragma once
// The RIP table's mark on the place whose turn it is (SHOWTURNR): a frame
// round the place's cards and info row.

namespace screens::rip {

// The table picture is drawn afresh: no place is marked any more.
void forget_turn_mark();

}  // namespace screens::rip
