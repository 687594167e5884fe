#pragma once
// Hand totals: a card byte 1..52 is worth card mod 13 (ace 1, 2..9 their
// value, the four ten-valued ranks 10); 0 is an empty slot.

#include "store/types.h"

namespace store {

// totals[1] = hard total (every ace 1; may pass 21), totals[2] = the soft
// total with one ace as 11 when that stays within 21, else 0. A soft 21 is
// reported as the single total 21. totals[3..5] = 0.
void CHECKVALUE(const DATXBBB& hand, DAT5BBB& totals);

}  // namespace store
