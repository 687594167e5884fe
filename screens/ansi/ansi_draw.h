#pragma once
// Drawing helpers of the ANSI screens. Every write is clipped to the
// caller's screen (80 columns, screen_rows() rows) and never touches its
// bottom-right cell, which scrolls the screen on some terminals.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace screens::ansi {

// `text` (already printable) at a cell, in one colour.
void put(int column, int row, int foreground, int background, std::string_view text);

// `text` cut or padded with blanks to `width` cells.
void put_field(int column, int row, int width, int foreground, int background, std::string_view text);

void blank(int column, int row, int width, int background);

// True when `line` shows nothing but blanks (colour sequences aside).
bool blank_line(const std::string& line);

// The lines of an overlay section with each "{name}" replaced by its value.
using Fills = std::vector<std::pair<std::string, std::string>>;
std::vector<std::string> section_lines(const std::string& section, const Fills& fills = {});

// The first line of `section` from a cell, starting in the given colour
// (the section may bring its own colours).
void section_at(int column, int row, int foreground, int background, const std::string& section,
                const Fills& fills = {});

// Clears `row` of the console panel and writes the first line of `section`
// from column 2 (the section brings its own colours); the cursor stays after
// the text, where an entry field may follow.
void prompt_line(int row, const std::string& section, const Fills& fills = {});

// A full-screen picture: clears the screen and writes the section's lines
// from row 1 down, one per row, as many as the screen has rows.
void picture(const std::string& section);

}  // namespace screens::ansi
