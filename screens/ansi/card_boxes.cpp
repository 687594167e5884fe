/*
 * Draws a hand as a row of three-row boxes that share borders, and keeps in `shown` what each slot
 * holds, since a box's corners depend on its neighbours. draw_card_box records the card first and
 * then draws from that record: one box while the hand stays where it is, the whole hand when it
 * shifts. The record has to be forgotten whenever the boxes leave the screen, or later cards would
 * join borders that are gone.
 */
#include "screens/ansi/card_boxes.h"

#include <array>
#include <string>

#include "screens/ansi/ansi_draw.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/card_faces.h"

namespace screens::ansi {
namespace {

constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kBack = '\xB1';  // medium shade: the card's back
constexpr int kBorderColour = 0;
constexpr int kBackColour = 1;
constexpr int kRedColour = 4;
constexpr int kBlackColour = 0;

// What each slot of each place shows: nothing, a card byte, or its back.
constexpr std::uint8_t kEmpty = 0;
// A face-down card arrives as 0, which here already means an empty slot, so it is stored as 0xFF.
constexpr std::uint8_t kBackShown = 0xFF;
// The spare end slots let draw_box look at both neighbours of slots 1 and 10 without a range
// check.
std::array<std::array<std::uint8_t, kSlots + 2>, 8> shown{};  // [place][slot]; slots 0 and 11 stay empty

// Gives the highest filled slot, not a tally: with only slots 1 and 3 filled it is 3.
int cards_shown(std::uint8_t place) {
  int cards = 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (shown[place][slot] != kEmpty) cards = slot;
  }
  return cards;
}

void draw_box(std::uint8_t place, const HandArea& area, int slot, int cards) {
  const auto& slots = shown[place];
  const std::uint8_t card = slots[slot];
  const int x = card_column(place, area, slot, cards);
  const int y = area.row;
  const bool left_joined = slots[slot - 1] != kEmpty;
  const bool right_joined = slots[slot + 1] != kEmpty;

  const std::string top{left_joined ? '\xC2' : '\xDA', kHorizontal, kHorizontal, '\xBF'};
  const std::string bottom{left_joined ? '\xC1' : '\xC0', kHorizontal, kHorizontal, '\xD9'};
  // With slots 1 and 2 filled, redrawing slot 1 writes three columns and leaves the junctions of
  // slot 2 whole.
  const std::size_t width = right_joined ? 3 : 4;  // a right neighbour owns the shared border
  put(x, y, kBorderColour, kCardFace, top.substr(0, width));
  put(x, y + 2, kBorderColour, kCardFace, bottom.substr(0, width));
  put(x, y + 1, kBorderColour, kCardFace, std::string(1, kVertical));
  if (card == kBackShown) {
    put(x + 1, y + 1, kBackColour, kCardFace, std::string(2, kBack));
  } else {
    put(x + 1, y + 1, is_red(card) ? kRedColour : kBlackColour, kCardFace,
        std::string{rank_letter(card), suit_glyph(card)});
  }
  if (!right_joined) put(x + 3, y + 1, kBorderColour, kCardFace, std::string(1, kVertical));
}

}  // namespace

void forget_card_boxes() {
  for (auto& slots : shown) slots.fill(kEmpty);
}

void forget_card_boxes_at(std::uint8_t place) {
  if (place < shown.size()) shown[place].fill(kEmpty);
}

void draw_card_box(std::uint8_t place, std::uint8_t slot, std::uint8_t card) {
  const auto area = hand_area(place);
  if (!area || slot < 1 || slot > kSlots || (card != 0 && !is_card(card))) return;
  const int before = cards_shown(place);
  shown[place][slot] = card == 0 ? kBackShown : card;
  const int cards = cards_shown(place);
  // Compares where slot 1 stands before and after the new card.
  if (card_column(place, *area, 1, cards) == card_column(place, *area, 1, before)) {
    draw_box(place, *area, slot, cards);
    return;
  }
  // The hand moved over to make room: every card again at its new column.
  for (int s = 1; s <= cards; ++s) {
    if (shown[place][s] != kEmpty) draw_box(place, *area, s, cards);
  }
}

}  // namespace screens::ansi
