/*
 * Draws the ANSI table screen piece by piece: the picture, turn mark, exit hint, prompts, seat
 * labels and bank. Each piece takes its position from the ansi layout and overwrites only its own
 * cells, so the picture has to be on the screen first. The place holding the turn mark is
 * remembered between calls and must agree with what the caller sees. Help is separate: the section
 * is split into pages, then into screens, and each is shown until a key comes.
 */
#include "screens/table_screens.h"

#include <algorithm>
#include <iterator>

#include "door/door_driver.h"
#include "screens/ansi/ansi_draw.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/ansi/card_boxes.h"
#include "door/caller_text.h"
#include "screens/help_pages.h"
#include "screens/screen_places.h"
#include "screens/text_service.h"

namespace screens {
namespace {

constexpr int kLabelColour = 14;
constexpr int kInfoColour = 15;
constexpr int kHintColour = 3;
constexpr const char* kPageBreak = "%PAGE%";
constexpr char kTurnMark = '\x10';  // a right-pointing triangle before the seat's label
constexpr int kTurnColour = 15;

std::uint8_t turn_marked = 0;  // the place marked; 0 = none

void put_turn_mark(std::uint8_t place, char mark) {
  const auto area = ansi::hand_area(place);
  if (area) ansi::put(area->label_column - 1, area->row - 1, kTurnColour, ansi::kFelt, std::string(1, mark));
}

}  // namespace

void SHOWTABLEA() {
  ansi::picture("ANSI_TABLE");
  ansi::forget_card_boxes();
  // Without this reset, a turn at the place marked before would return early in SHOWTURNA and get
  // no mark on the new picture.
  turn_marked = 0;
}

void SHOWTURNA(std::uint8_t place) {
  if (place == turn_marked) return;
  put_turn_mark(turn_marked, ' ');
  put_turn_mark(place, kTurnMark);
  turn_marked = place;
}

void SHOWEXITA(bool chat) {
  // The three hints are different texts, so the field is blanked first; a shorter one would leave
  // the tail of a longer one behind.
  ERASEEXITA();
  const ansi::HintPlace place = ansi::hint_place();
  // Without chat the ALONE text is used even in the short form; only the background then still
  // follows the place.
  const char* section = !chat ? "ANSI_EXIT_HINT_ALONE"
                        : place.short_form ? "ANSI_EXIT_HINT_SHORT"
                                           : "ANSI_EXIT_HINT";
  ansi::section_at(place.column + 1, place.row, kHintColour,
                   place.short_form ? ansi::kBar : ansi::kPanel, section);
}

void ERASEEXITA() {
  const ansi::HintPlace place = ansi::hint_place();
  ansi::blank(place.column, place.row, place.width, place.short_form ? ansi::kBar : ansi::kPanel);
}

// The pages come from TOLVANE.OVR, which start-up loaded from the game path.
// A page longer than the screen leaves room for the prompt: it goes on on
// a screen of its own, from the paragraph (after a blank line) that would
// not fit whole.
std::vector<std::vector<std::string>> help_screens_a() {
  // One page exists from the start, so lines before the first page mark have somewhere to go.
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : ansi::section_lines("ANSI_HELP")) {
    if (line == kPageBreak) {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  std::vector<std::vector<std::string>> screens;
  const auto fits = static_cast<std::ptrdiff_t>(ansi::screen_rows() - 1);
  for (const std::vector<std::string>& lines : pages) {
    // Two page marks in a row, or one at either end, make an empty page, which the do loop would
    // turn into an empty screen.
    if (lines.empty()) continue;
    auto first = lines.begin();
    do {
      auto last = lines.end() - first > fits ? first + fits : lines.end();
      if (last != lines.end()) {
        // Searches backwards from the last line that fits, stopping short of the screen's first
        // line, so every pass takes at least one line and the loop ends. With 24 lines fitting and
        // the last blank at index 20, base() points to index 21: this screen keeps 0 to 20 and the
        // next starts at 21. With no blank found, the cut stays at 24.
        auto blank = std::find_if(std::make_reverse_iterator(last), std::make_reverse_iterator(first + 1),
                                  [](const std::string& line) { return ansi::blank_line(line); });
        if (blank != std::make_reverse_iterator(first + 1)) last = blank.base();
      }
      screens.emplace_back(first, last);
      first = last;
    } while (first != lines.end());
  }
  return screens;
}

// One screen of help: its lines from row 1, the prompt on the last row.
void show_help_screen_a(const std::vector<std::string>& lines) {
  door::SET_COLOR(7, 0);
  door::SWRITE("\x1b[2J");
  int row = 1;
  for (const std::string& line : lines) {
    door::SGOTO_XY(1, row++);
    door::SWRITE(line);
  }
  ansi::prompt_line(ansi::screen_rows(), "ANSI_HELP_MORE");
  door::SET_COLOR(7, 0);
}

void HELP_A(const std::string& /*game_path*/) {
  // An empty help section gives no screens, so this returns without waiting for a key.
  for (const std::vector<std::string>& screen : help_screens_a()) {
    show_help_screen_a(screen);
    door::wait_key();
  }
}

void SHOWJOINTABLEA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_JOIN_TABLE"); }

void SORRYA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_SORRY"); }

void LEAVEMESSAGEA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_LEAVE"); }

// The caller's own alias labels the caller's own hand.
void SHOWALIASA(const std::string& alias) { WRITENAMEWHEREA(OWNPLACE, alias); }

void WRITENAMEWHEREA(std::uint8_t place, const std::string& label) {
  const auto area = ansi::hand_area(place);
  if (!area) return;
  ansi::put_field(area->label_column, area->row - 1, area->label_width, kLabelColour, ansi::kFelt,
                  door::printable_text(label));
}

void SHOWEMPTYSEATA(std::uint8_t place) {
  const auto area = ansi::hand_area(place);
  if (!area || place >= DEALERPLACE) return;
  // Starts a row above the cards to take the label too: for an area at row 10 and cards 5 high,
  // rows 9 to 14.
  for (int row = area->row - 1; row < area->row + ansi::kCardHeight; ++row) {
    ansi::blank(area->column, row, ansi::kHandWidth, ansi::kFelt);
  }
  ansi::forget_card_boxes_at(place);
}

void SHOWSHUFFLEA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_SHUFFLE"); }

void SHOWBANKA(std::int32_t bank) {
  ansi::put_field(ansi::kBankColumn, ansi::kInfoRow, ansi::kBankWidth, kInfoColour, ansi::kBar,
                  STRINGMONEY(bank));
}

}  // namespace screens
