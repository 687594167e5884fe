#include "screens/ansi/ansi_layout.h"

#include "door/door_driver.h"
#include "screens/screen_places.h"

namespace screens::ansi {

std::optional<HandArea> hand_area(std::uint8_t place) {
  // The second hand's label (its name and score) ends where its cards do,
  // right before the turn mark of the caller's own label.
  constexpr int kSecondLabel = 18;
  constexpr int kSecondLabelWidth = kScoreOffset + 2 - kSecondLabel;
  switch (place) {
    case OWNPLACE: return HandArea{34, 16, 34, kLabelWidth};
    case 2: return HandArea{2, 12, 2, kLabelWidth};
    case 3: return HandArea{2, 8, 2, kLabelWidth};
    case 4: return HandArea{48, 8, 48, kLabelWidth};
    case 5: return HandArea{48, 12, 48, kLabelWidth};
    case DEALERPLACE: return HandArea{34, 3, 34, kLabelWidth};
    case SECONDHANDPLACE: return HandArea{2, 16, kSecondLabel, kSecondLabelWidth};
    default: return std::nullopt;
  }
}

int card_column(std::uint8_t place, const HandArea& area, int slot, int cards) {
  const int room = place == SECONDHANDPLACE ? kSlots - cards : 0;
  return area.column + (room + slot - 1) * kCardStep;
}

int screen_rows() { return door::kit.rows >= kRows ? kRows : kShortRows; }

HintPlace hint_place() {
  constexpr int kHintRow = 25;
  constexpr int kShortHintColumn = 41;  // after the bet field
  if (screen_rows() >= kHintRow) return {1, kHintRow, kColumns, false};
  return {kShortHintColumn, kInfoRow, kColumns - kShortHintColumn + 1, true};
}

}  // namespace screens::ansi
