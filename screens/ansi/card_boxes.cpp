#include "screens/ansi/card_boxes.h"

#include <array>
#include <bitset>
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

std::array<std::bitset<kSlots + 2>, 8> drawn;  // [place][slot], slots 0 and 11 stay clear

}  // namespace

void forget_card_boxes() {
  for (auto& slots : drawn) slots.reset();
}

void draw_card_box(std::uint8_t place, std::uint8_t slot, std::uint8_t card) {
  const auto area = hand_area(place);
  if (!area || slot < 1 || slot > kSlots || (card != 0 && !is_card(card))) return;
  auto& slots = drawn[place];
  const int x = area->column + (slot - 1) * kCardStep;
  const int y = area->row;
  const bool left_joined = slots[slot - 1];
  const bool right_joined = slots[slot + 1];

  const std::string top{left_joined ? '\xC2' : '\xDA', kHorizontal, kHorizontal, '\xBF'};
  const std::string bottom{left_joined ? '\xC1' : '\xC0', kHorizontal, kHorizontal, '\xD9'};
  const std::size_t width = right_joined ? 3 : 4;  // a right neighbour owns the shared border
  put(x, y, kBorderColour, kCardFace, top.substr(0, width));
  put(x, y + 2, kBorderColour, kCardFace, bottom.substr(0, width));
  put(x, y + 1, kBorderColour, kCardFace, std::string(1, kVertical));
  if (card == 0) {
    put(x + 1, y + 1, kBackColour, kCardFace, std::string(2, kBack));
  } else {
    put(x + 1, y + 1, is_red(card) ? kRedColour : kBlackColour, kCardFace,
        std::string{rank_letter(card), suit_glyph(card)});
  }
  if (!right_joined) put(x + 3, y + 1, kBorderColour, kCardFace, std::string(1, kVertical));
  slots[slot] = true;
}

}  // namespace screens::ansi
