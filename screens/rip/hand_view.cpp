/*
 * Draws hands while remembering, by place and slot, which card lies where. The record is static
 * and outlives the Scene, so it must be cleared when the table or a seat is wiped, or old cards
 * would reappear.
 */
#include "screens/rip/hand_view.h"

#include <array>

#include "screens/rip/card_art.h"
#include "screens/rip/table_layout.h"

namespace screens::rip {
namespace {

using Hand = std::array<std::uint8_t, kSlots + 1>;

// Place and slot serve directly as indexes, leaving entry 0 unused; the value 0 marks an empty
// slot.
std::array<Hand, 8>& hands() {
  static std::array<Hand, 8> shown{};
  return shown;
}

void draw_one(Scene& scene, std::uint8_t place, std::uint8_t slot, std::uint8_t card) {
  const Rect r = card_rect(place, slot);
  if (card == kFaceDown) {
    draw_card_back(scene, r);
  } else {
    draw_card_face(scene, r, card);
  }
}

}  // namespace

void draw_hand_card(Scene& scene, std::uint8_t place, std::uint8_t slot, std::uint8_t card) {
  const bool card_ok = (card >= 1 && card <= 52) || card == kFaceDown;
  if (place < 1 || place > 7 || slot < 1 || slot > kSlots || !card_ok) return;
  Hand& hand = hands()[place];
  hand[slot] = card;
  draw_one(scene, place, slot, card);
  // Going upwards keeps the overlap right, with the highest slot on top.
  for (std::uint8_t s = slot + 1; s <= kSlots; ++s) {
    if (hand[s] != 0) draw_one(scene, place, s, hand[s]);
  }
}

void forget_hands() {
  for (Hand& hand : hands()) hand.fill(0);
}

void forget_hand(std::uint8_t place) {
  if (place < hands().size()) hands()[place].fill(0);
}

}  // namespace screens::rip
