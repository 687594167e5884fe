/*
 * Writes text, fields and overlay sections to the caller's terminal through the door driver, whose
 * cursor and colour all these helpers share. Plain text goes through put(), which counts every
 * character as one cell; lines with colour sequences among their text need each_part(), which
 * tells the two apart.
 */
#include "screens/ansi/ansi_draw.h"

#include <algorithm>

#include "door/door_driver.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/overlay.h"

namespace screens::ansi {
namespace {

constexpr int kPromptColour = 14;  // yellow; sections may set their own

// One column less on the bottom row, to spare the corner cell: 79 on row 25 of 25, or on row 24 of
// 24.
int last_column(int row) { return row == screen_rows() ? kColumns - 1 : kColumns; }

// Calls `sequence` with each escape sequence of `line` (text with colour
// sequences among it) and `shown` with each character it shows, in order.
template <typename Sequence, typename Shown>
void each_part(const std::string& line, Sequence sequence, Shown shown) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      const std::size_t end = line.find_first_of("ABCDEFGHJKSTfhlmnsu", i + 2);
      // A sequence without its final letter ends the walk, and the rest of the line is neither
      // passed on nor shown.
      if (end == std::string::npos) return;
      sequence(std::string_view(line).substr(i, end - i + 1));
      i = end;
    } else {
      shown(line[i]);
    }
  }
}

// `line` cut to the first `cells` characters it shows; its sequences kept.
std::string first_cells(const std::string& line, int cells) {
  std::string cut;
  int count = 0;
  each_part(
      line, [&](std::string_view sequence) { cut += sequence; },
      [&](char ch) {
        // Only characters are counted. Sequences after the cut are still copied, because the
        // colour they set carries on into the next line written.
        if (count++ < cells) cut += ch;
      });
  return cut;
}

}  // namespace

void put(int column, int row, int foreground, int background, std::string_view text) {
  // A start outside the screen writes nothing at all, so room below is at least 1.
  if (row < 1 || row > screen_rows() || column < 1 || column > last_column(row)) return;
  const auto room = static_cast<std::size_t>(last_column(row) - column + 1);
  door::SGOTO_XY(column, row);
  door::SET_COLOR(foreground, background);
  door::SWRITE(text.substr(0, room));
}

void put_field(int column, int row, int width, int foreground, int background, std::string_view text) {
  // A negative width becomes 0 before the cast, which would otherwise turn it into a huge size.
  std::string cells(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  cells.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  put(column, row, foreground, background, cells);
}

void blank(int column, int row, int width, int background) {
  put_field(column, row, width, 7, background, "");
}

bool blank_line(const std::string& line) {
  bool blank = true;
  each_part(
      line, [](std::string_view) {}, [&](char ch) { blank = blank && ch == ' '; });
  return blank;
}

std::vector<std::string> section_lines(const std::string& section, const Fills& fills) {
  std::vector<std::string> lines = overlay_lines(section);
  for (std::string& line : lines) {
    for (const auto& [name, value] : fills) {
      const std::string key = "{" + name + "}";
      // The search goes on after the inserted value, so a value containing its own key cannot loop
      // forever. Fills apply in order, and a later one also replaces its key inside values put in
      // earlier.
      for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + value.size())) {
        line.replace(at, key.size(), value);
      }
    }
  }
  return lines;
}

void section_at(int column, int row, int foreground, int background, const std::string& section,
                const Fills& fills) {
  const std::vector<std::string> lines = section_lines(section, fills);
  // Cursor and colour are set even when the section has no lines, so an entry field can still
  // follow at this cell.
  door::SGOTO_XY(column, row);
  door::SET_COLOR(foreground, background);
  if (!lines.empty()) door::SWRITE(lines.front());
}

void prompt_line(int row, const std::string& section, const Fills& fills) {
  // The row is cleared first, since blanking moves the cursor and would wipe the text.
  blank(1, row, kColumns, kPanel);
  section_at(2, row, kPromptColour, kPanel, section, fills);
}

void picture(const std::string& section) {
  // Set before the clear because many terminals fill the erased screen with the current
  // background.
  door::SET_COLOR(7, 0);
  door::SWRITE("\x1b[2J");
  int row = 1;
  for (const std::string& line : overlay_lines(section)) {
    if (row > screen_rows()) break;
    door::SGOTO_XY(1, row);
    door::SWRITE(first_cells(line, last_column(row)));
    ++row;
  }
  door::SET_COLOR(7, 0);
}

}  // namespace screens::ansi
