/*
 * Builds card pictures from panels, polygons, ovals and bars added to the caller's scene; nothing
 * is sent from here. A face is painted from the panel up, since later shapes cover earlier ones.
 */
#include "screens/rip/card_art.h"

#include "screens/card_faces.h"

namespace screens::rip {
namespace {

// A suit sign in the 9 x 9 square at `at`.
void draw_suit(Scene& scene, Point at, Suit suit) {
  const int x = at.x;
  const int y = at.y;
  switch (suit) {
    case Suit::Diamonds:
      // The corners touch the middle of each side of the square.
      scene.solid(kRed).fill_polygon({{x + 4, y}, {x + 8, y + 4}, {x + 4, y + 8}, {x, y + 4}});
      break;
    case Suit::Hearts:
      // The two circles span columns 0 to 4 and 4 to 8, meeting in the middle; the triangle
      // narrows from row 3 to its tip in row 8.
      scene.solid(kRed)
          .filled_oval({x + 2, y + 2}, 2, 2)
          .filled_oval({x + 6, y + 2}, 2, 2)
          .fill_polygon({{x, y + 3}, {x + 8, y + 3}, {x + 4, y + 8}});
      break;
    case Suit::Spades:
      // The bar is a stem one pixel wide, from row 5 down to row 8.
      scene.solid(kBlack)
          .fill_polygon({{x + 4, y}, {x + 8, y + 5}, {x, y + 5}})
          .filled_oval({x + 2, y + 5}, 2, 1)
          .filled_oval({x + 6, y + 5}, 2, 1)
          .bar({x + 4, y + 5, x + 4, y + 8});
      break;
    case Suit::Clubs:
      scene.solid(kBlack)
          .filled_oval({x + 4, y + 2}, 2, 2)
          .filled_oval({x + 2, y + 5}, 2, 2)
          .filled_oval({x + 6, y + 5}, 2, 2)
          .bar({x + 4, y + 5, x + 4, y + 8});
      break;
  }
}

}  // namespace

void draw_card_face(Scene& scene, const Rect& card, std::uint8_t card_byte) {
  const Suit suit = card_suit(card_byte);
  const bool red = suit == Suit::Diamonds || suit == Suit::Hearts;
  scene.panel(card, kWhite, kBlack).colour(red ? kRed : kBlack).font(0, 1);
  const std::string rank(1, rank_letter(card_byte));
  if (rank == "T") {
    // Two narrow glyphs keep the rank inside the corner a next card leaves.
    scene.text_at({card.x0 + 1, card.y0 + 3}, "1").text_at({card.x0 + 6, card.y0 + 3}, "0");
  } else {
    scene.text_at({card.x0 + 3, card.y0 + 3}, rank);
  }
  // For a card whose corner is at 100, 50 this sign fills 103..111 by 64..72, and the second one
  // 117..125 by 78..86.
  draw_suit(scene, {card.x0 + 3, card.y0 + 14}, suit);
  draw_suit(scene, {card.x0 + 17, card.y0 + 28}, suit);
}

void draw_card_back(Scene& scene, const Rect& card) {
  // The pattern is inset by 3 pixels, leaving a plain rim of the panel around it.
  scene.panel(card, kBlue, kWhite)
      .fill_style(9, kLightBlue)
      .bar({card.x0 + 3, card.y0 + 3, card.x1 - 3, card.y1 - 3});
}

}  // namespace screens::rip
