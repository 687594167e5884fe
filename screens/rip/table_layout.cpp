/*
 * Derives the rectangles of a place from its row in kOrigins and the size constants.
 * place_geometry does the arithmetic, card_rect starts from its first_card, and the button
 * functions step along fixed rows. Rectangles include their last pixel, hence the - 1 in right and
 * bottom edges.
 */
#include "screens/rip/table_layout.h"

#include <cassert>

namespace screens::rip {
namespace {

struct Origin {
  int x, y;
  bool face;
  bool info;
};

constexpr Origin kOrigins[8] = {
    {0, 0, false, false},   // unused
    {214, 180, true, true},  // the caller's hand
    {4, 100, true, true},    {4, 2, true, true},   {425, 2, true, true}, {425, 100, true, true},
    {237, 2, false, false},  // the dealer
    {434, 180, false, true},  // the caller's second hand
};

}  // namespace

PlaceGeometry place_geometry(std::uint8_t place) {
  assert(place >= 1 && place <= 7);
  const Origin o = kOrigins[place];
  const int cards_x = o.x + (o.face ? kFaceSize + 6 : 0);
  // Ten slots in full: place 1 has cards_x 260 and width 46 + 30 + 9 * 15 = 211, so x1 is 424.
  const int width = cards_x - o.x + kCardWidth + (kSlots - 1) * kCardStep;
  const int x1 = o.x + width - 1;
  const int cards_y = o.y + 12;
  const int info_y = cards_y + kCardHeight + 3;
  PlaceGeometry g;
  g.has_face = o.face;
  g.first_card = {cards_x, cards_y};
  g.label = {o.x, o.y, x1, o.y + 9};
  // Without a face the right edge lies one pixel before the left one, so the width is 0.
  g.face = o.face ? Rect{o.x, cards_y, o.x + kFaceSize - 1, cards_y + kFaceSize - 1}
                  : Rect{o.x, cards_y, o.x - 1, cards_y};
  const int middle = o.x + width / 2;
  if (o.info) {
    g.bet = {o.x, info_y, middle - 1, info_y + 9};
    g.score = {middle, info_y, x1, info_y + 9};
  } else {
    // With no info row under the cards, both halves share the label row.
    g.bet = {o.x, o.y, middle - 1, o.y + 9};
    g.score = {middle, o.y, x1, o.y + 9};
  }
  g.box = {o.x, o.y, x1, o.info ? info_y + 9 : cards_y + kCardHeight - 1};
  return g;
}

Rect card_rect(std::uint8_t place, std::uint8_t slot) {
  assert(slot >= 1 && slot <= kSlots);
  const Point first = place_geometry(place).first_card;
  const int x0 = first.x + (slot - 1) * kCardStep;
  return {x0, first.y, x0 + kCardWidth - 1, first.y + kCardHeight - 1};
}

namespace layout {

// Buttons are 104 wide with gaps of 8; button 3 spans 376..479 and ends with the row.
Rect command_button(int n) {
  const int x0 = kCommandRow.x0 + n * 112;
  return {x0, kCommandRow.y0, x0 + 103, kCommandRow.y1};
}

// The first 96 pixels of the row stay free of buttons; seat 5 spans 392..447.
Rect seat_button(int seat) {
  const int x0 = kChoiceRow.x0 + 96 + (seat - 1) * 64;
  return {x0, kChoiceRow.y0, x0 + 55, kChoiceRow.y1};
}

}  // namespace layout
}  // namespace screens::rip
