#pragma once
// The step every seated node runs between rounds (phase 0).

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// Reshuffles when the shoe's reserve is too small for the seated players
// (showing the shuffle screen with `bank` until phase 0's time is up, then
// installing a new shoe, which opens the betting); otherwise moves the table
// on to betting once phase 0's time is up.
void SHUFFLE_CARDS(const store::KEY1& key, std::int32_t bank);

}  // namespace game::engine
