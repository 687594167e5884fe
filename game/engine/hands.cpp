/*
 * Turns the totals of a hand into display text and finds where its next card goes.
 */
#include "game/engine/hands.h"

namespace game::engine {
namespace {

// Pads one digit to two places, 7 to " 7", so that the totals keep their width on the screen.
std::string two_wide(int n) {
  std::string digits = std::to_string(n);
  return digits.size() < 2 ? " " + digits : digits;
}

}  // namespace

void STRING_TOTALS(const store::DAT5BBB& totals, std::string& text) {
  text.clear();
  // The first entry is the lowest count, so past 21 no other can save the hand.
  if (totals[1] > 21) {
    text = "BUST!";
    return;
  }
  if (totals[1] > 0) text += two_wide(totals[1]);
  if (totals[2] > 0) text += "," + two_wide(totals[2]);
}

std::string totals_text(const store::DAT5BBB& totals) {
  std::string text;
  STRING_TOTALS(totals, text);
  return text;
}

void NEXTCARDPOSITION(const store::DATXBBB& hand, std::uint8_t& position) {
  position = 0;
  for (std::uint8_t slot = 1; slot <= 10; ++slot) {
    if (hand[slot] == 0) {
      position = slot;
      return;
    }
  }
}

}  // namespace game::engine
