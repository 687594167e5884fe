#pragma once
// Phase 3: each node copies its own seat's two dealt cards from the table
// into its caller's player record, where the hand lives for the rest of
// the round, and shows the deal.

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// The phase-3 step; bank is left holding the caller's bank. The player
// number is not used.
void PULL_CARDS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
                std::uint8_t seat, std::int32_t& bank);

}  // namespace game::engine
