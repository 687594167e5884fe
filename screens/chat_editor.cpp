/*
 * Edits a two-line chat message one key per call, with the text in unit.SC1 and unit.SC2 and the
 * position in counters the caller keeps. INPUTCHATR changes the text, then redraws the line it
 * touched; SHOWCHATLINES draws both, and starts a message when counter A is out of range.
 * draw_line picks RIP or ANSI.
 */
#include "screens/chat_editor.h"

#include <algorithm>

#include "door/door_driver.h"
#include "screens/ansi/ansi_draw.h"
#include "screens/ansi/ansi_layout.h"
#include "door/caller_text.h"
#include "screens/chat_screens.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/unit_state.h"

namespace screens {
namespace {

constexpr int kAnsiTextColour = 15;
constexpr int kAnsiFieldColour = 1;

std::string& line_text(int line) { return line == 1 ? unit.SC1 : unit.SC2; }

void draw_line(int line, int cursor) {
  const std::string& text = line_text(line);
  if (door::kit.GRAPHICS == door::kGraphicsRip) {
    std::string shown = text;
    // The cursor goes into a copy, never the stored text. On a full line (21) no cursor is shown,
    // whereas ANSI holds it on the last cell.
    if (cursor >= 0 && cursor < kChatLineLength) shown[static_cast<std::size_t>(cursor)] = '_';
    const rip::TextCells window = rip::layout::kChatTypingWindow;
    const int row = window.row0 + line - 1;
    const rip::Rect box = rip::TextCells{window.col0, row, window.col1, row}.pixels();
    rip::Scene scene;
    rip::write_line(scene, box, shown, rip::kWhite, rip::kBlack);
    scene.send();
    return;
  }
  const int column = ansi::kChatTypingColumn + ansi::kChatTextOffset;
  const int row = ansi::kChatTopRow + line;
  ansi::put(column, row, kAnsiTextColour, kAnsiFieldColour, door::printable_text(text));
  if (cursor >= 0) door::SGOTO_XY(column + std::min(cursor, kChatLineLength - 1), row);
}

}  // namespace

void SHOWCHATLINES(std::uint8_t& counter_a, std::uint8_t& counter_b) {
  // Exactly 21 characters each, so indexing by counter B stays inside the string.
  unit.SC1.resize(kChatLineLength, ' ');
  unit.SC2.resize(kChatLineLength, ' ');
  if (counter_a < 1 || counter_a > 2) {
    counter_a = 1;
    counter_b = 0;
  }
  counter_b = std::min<std::uint8_t>(counter_b, kChatLineLength);
  // The other line goes first, so the ANSI cursor ends up on the line being typed.
  draw_line(3 - counter_a, -1);
  draw_line(counter_a, counter_b);
}

void INPUTCHATR(std::uint8_t& counter_a, std::uint8_t& counter_b, const door::Key& key,
                bool& typing) {
  typing = true;
  // The key is still handled below, so the first one of a message is not lost.
  if (counter_a < 1 || counter_a > 2) SHOWCHATLINES(counter_a, counter_b);
  const char ch = key.character;
  if (key.kind == door::KeyKind::Enter) {
    if (counter_a == 2) {
      typing = false;
      return;
    }
    draw_line(1, -1);
    counter_a = 2;
    counter_b = 0;
    draw_line(2, 0);
  } else if (key.kind == door::KeyKind::Backspace) {
    if (counter_b == 0) return;
    line_text(counter_a)[--counter_b] = ' ';
    draw_line(counter_a, counter_b);
  } else if (key.kind == door::KeyKind::Character && door::is_printable_byte(ch) &&
             counter_b < kChatLineLength) {
    line_text(counter_a)[counter_b++] = ch;
    draw_line(counter_a, counter_b);
  }
}

}  // namespace screens
