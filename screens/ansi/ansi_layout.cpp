#include "screens/ansi/ansi_layout.h"

#include "door/door_driver.h"
#include "screens/screen_places.h"

namespace screens::ansi {

std::optional<HandArea> hand_area(std::uint8_t place) {
  switch (place) {
    case OWNPLACE: return HandArea{34, 16};
    case 2: return HandArea{2, 12};
    case 3: return HandArea{2, 8};
    case 4: return HandArea{48, 8};
    case 5: return HandArea{48, 12};
    case DEALERPLACE: return HandArea{34, 3};
    case SECONDHANDPLACE: return HandArea{2, 16};
    default: return std::nullopt;
  }
}

int screen_rows() { return door::kit.rows >= kRows ? kRows : kShortRows; }

HintPlace hint_place() {
  constexpr int kHintRow = 25;
  constexpr int kShortHintColumn = 41;  // after the bet field
  if (screen_rows() >= kHintRow) return {1, kHintRow, kColumns, false};
  return {kShortHintColumn, kInfoRow, kColumns - kShortHintColumn + 1, true};
}

}  // namespace screens::ansi
