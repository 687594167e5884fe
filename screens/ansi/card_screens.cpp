#include "screens/card_screens.h"

#include "screens/ansi/ansi_draw.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/ansi/card_boxes.h"
#include "door/caller_text.h"
#include "screens/screen_places.h"
#include "screens/table_screens.h"

namespace screens {
namespace {

constexpr int kDealerScoreColour = 15;

// Scores stand right-aligned at the right end of the place's label row.
void show_score(std::uint8_t place, const std::string& text, int colour) {
  const auto area = ansi::hand_area(place);
  if (!area) return;
  std::string cells = door::printable_text(text.substr(0, ansi::kScoreWidth));
  cells.insert(0, ansi::kScoreWidth - cells.size(), ' ');
  ansi::put(area->column + ansi::kScoreOffset, area->row - 1, colour, ansi::kFelt, cells);
}

}  // namespace

void SHOW_UPCARDSA(std::uint8_t card, std::uint8_t place, std::uint8_t slot) {
  if (card == 0) return;  // no card: nothing to turn up
  ansi::draw_card_box(place, slot, card);
}

void SHOW_DOWNCARDSA(std::uint8_t place, std::uint8_t slot) { ansi::draw_card_box(place, slot, 0); }

void SHOWDEALERSCOREA(const std::string& text) { show_score(DEALERPLACE, text, kDealerScoreColour); }

void SHOWYOURSCOREA(const std::string& text, std::uint8_t attribute) {
  show_score(OWNPLACE, text, attribute & 15);
}

// The second hand is named where a seat's label stands, beside its score.
void SHOWYOURSCORE2A(const std::string& text, std::uint8_t attribute) {
  WRITENAMEWHEREA(SECONDHANDPLACE, "2nd hand:");
  show_score(SECONDHANDPLACE, text, attribute & 15);
}

}  // namespace screens
