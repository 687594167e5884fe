/*
 * Works out suit, rank, glyph and colour from a card byte by arithmetic alone, with no range
 * check, so a byte that may be 0 needs is_card first.
 */
#include "screens/card_faces.h"

namespace screens {

bool is_card(std::uint8_t card) { return card >= 1 && card <= 52; }

// Subtracting 1 first keeps card 13 in clubs (12 / 13 = 0).
Suit card_suit(std::uint8_t card) { return static_cast<Suit>((card - 1) / 13); }

std::uint8_t card_rank(std::uint8_t card) { return card % 13; }

char rank_letter(std::uint8_t card) {
  static constexpr char letters[] = "KA23456789TJQ";  // by card mod 13
  return letters[card_rank(card)];
}

char suit_glyph(std::uint8_t card) {
  static constexpr char glyphs[] = {'\x05', '\x04', '\x03', '\x06'};  // by Suit
  return glyphs[static_cast<int>(card_suit(card))];
}

bool is_red(std::uint8_t card) {
  const Suit suit = card_suit(card);
  return suit == Suit::Hearts || suit == Suit::Diamonds;
}

}  // namespace screens
