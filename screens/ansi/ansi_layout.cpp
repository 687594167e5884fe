#include "screens/ansi/ansi_layout.h"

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

}  // namespace screens::ansi
