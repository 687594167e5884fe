#pragma once
// A hand's free slot and the text of its totals (totals come from
// store::CHECKVALUE).

#include <cstdint>
#include <string>

#include "store/types.h"

namespace game::engine {

// "hard" or "hard,soft", each number right-justified in two characters
// (" 7,17"); "BUST!" when the hard total passes 21; empty for an empty
// hand. A caller that knows the hand is a blackjack shows "BJ!" instead.
void STRING_TOTALS(const store::DAT5BBB& totals, std::string& text);

// STRING_TOTALS as a value, for the score routines.
std::string totals_text(const store::DAT5BBB& totals);

// The first empty slot of `hand` (1..10), or 0 when all ten hold a card.
void NEXTCARDPOSITION(const store::DATXBBB& hand, std::uint8_t& position);

}  // namespace game::engine
