#pragma once
// Card boxes of the ANSI table. Neighbouring cards of a hand share a border
// (a junction where both are drawn), so the boxes remember what each slot of
// each place shows; drawing the table picture forgets them all. A hand that
// grows to the left (the caller's second hand) is drawn again whole, moved
// over, when it takes a card.

#include <cstdint>

namespace screens::ansi {

void forget_card_boxes();
// The place's cards are gone from the screen (its seat was given up).
void forget_card_boxes_at(std::uint8_t place);

// REQUIRES: card is 1..52, or 0 for a face-down card. Places outside 1..7 and
// slots outside 1..10 draw nothing.
void draw_card_box(std::uint8_t place, std::uint8_t slot, std::uint8_t card);

}  // namespace screens::ansi
