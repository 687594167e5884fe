// Terminals differ on the glyphs the game draws below 0x20: BBS terminals
// draw them, others take them as controls that draw nothing and leave the
// cursor where it was. The difference must put every other cell in its
// place on both.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "door/pc_screen_codes.h"
#include "door/screen_layer.h"
#include "door/terminal_model.h"

namespace {

using door::kScreenColumns;
using door::kScreenRows;

// Places each piece by an absolute position, so where it lands never depends on the piece before
// it.
std::string put(int column, int row, const std::string& text) {
  return door::goto_sequence(column, row) + door::pc_color_sequence(7, 0) + text;
}

const std::string kClear = door::pc_color_sequence(7, 0) + "\x1b[2J";

// The characters a terminal shows, reading the sequences the screen layer
// sends (positions, forward moves, CR, LF, colours, erases; colours are
// not kept, only where each character lands).
class Reader {
 public:
  // Starts on blanks rather than zero bytes, so a cell nothing was written to compares equal to
  // one that an erase has blanked.
  explicit Reader(bool draws_control_glyphs) : draws_control_glyphs_(draws_control_glyphs) { cells_.fill(' '); }

  // Keeps the column and row between calls. A control glyph this terminal does not draw falls
  // through every branch, so the next character lands in the cell the glyph would have taken; that
  // is the effect the test is about.
  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char ch = bytes[i];
      if (ch == '\x1b') {
        // Parameters start after ESC and the bracket and run to the first byte in 0x40 to 0x7e.
        // For ESC [ 2 ; 5 H at index 0, `end` stops at 5 and the parameters are the three bytes
        // "2;5". Setting `i` to `end` lets the loop step past the final byte.
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end;
      } else if (ch == '\r') {
        column_ = 1;
      } else if (ch == '\n') {
        ++row_;
      } else if (!door::is_control_glyph(ch) || draws_control_glyphs_) {
        cell(column_, row_) = ch;
        // The cursor stays on column 80 once that cell is written, so this reader never wraps to
        // the next row.
        if (column_ < kScreenColumns) ++column_;
      }
    }
  }

  char at(int column, int row) const { return cells_[index(column, row)]; }

 private:
  static std::size_t index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1);
  }
  char& cell(int column, int row) { return cells_[index(column, row)]; }

  // Reads the parameters as decimal numbers split at semicolons, so "2;36" gives 2 and 36. Final
  // bytes not listed here, such as a colour's m, change nothing.
  void sequence(std::string_view params, char final) {
    std::vector<int> numbers{0};
    for (char ch : params) {
      if (ch == ';') {
        numbers.push_back(0);
      } else {
        numbers.back() = numbers.back() * 10 + (ch - '0');
      }
    }
    // A missing or zero parameter counts as 1, so ESC [ H goes to the top left corner and ESC [ C
    // moves one column.
    const auto param = [&](std::size_t n) { return n < numbers.size() && numbers[n] > 0 ? numbers[n] : 1; };
    if (final == 'H' || final == 'f') {
      row_ = param(0);
      column_ = param(1);
    } else if (final == 'C') {
      column_ = std::min(column_ + param(0), kScreenColumns);
    } else if (final == 'J') {
      // Blanks the whole screen whatever the parameter says, and leaves the cursor where it was.
      cells_.fill(' ');
    } else if (final == 'K') {
      for (int c = column_; c <= kScreenColumns; ++c) cell(c, row_) = ' ';
    }
  }

  bool draws_control_glyphs_;
  std::array<char, kScreenColumns * kScreenRows> cells_{};
  int column_ = 1;
  int row_ = 1;
};

// Compares the layer's output with the game's raw drawing. The raw bytes go to a reader that draws
// the glyphs, which gives the expected screen; the layer's bytes go to one reader of each kind. A
// move that counted on the glyph advancing the cursor would put later cells one column too far
// left on the reader that skips it.
TEST(ScreenDiffGlyphsTest, EveryOtherCellLandsInPlaceWhetherTheGlyphIsDrawnOrNot) {
  const std::string board = put(1, 2, "Bet: 100") + put(30, 2, "Bank: 250") + put(1, 3, "Cy");
  struct Case {
    const char* what;
    std::vector<std::string> drawings;  // each taken in turn, as the game flushes
  };
  // Each case follows the glyph with something that tempts the difference to lean on the cursor.
  // In the first, the glyph is at column 5 and the 9 belongs at column 6, but sent straight after
  // a skipped glyph it would land on column 5.
  const auto cases = [](char g) {
    const std::string glyph(1, g);
    return std::vector<Case>{
        {"the cell right after it", {put(5, 2, glyph + "9")}},
        {"a change further on the row", {put(5, 2, glyph) + put(36, 2, "4")}},
        {"unchanged cells, then a change", {put(1, 2, glyph) + put(8, 2, "5")}},
        {"the next row", {put(8, 2, glyph) + put(1, 3, "Al")}},
        {"two glyphs side by side, then text", {put(20, 2, glyph + glyph) + put(23, 2, "x")}},
        {"the drawing ends after it, then the next one", {put(10, 2, glyph), put(11, 2, "z") + put(12, 2, "w")}},
    };
  };
  for (const char g : {'\x03', '\x04', '\x05', '\x06', '\x10'}) {
    for (const Case& c : cases(g)) {
      door::ScreenLayer layer(true, door::Charset::Cp437);
      std::string whole = kClear + board;
      layer.write(whole);
      // This first take carries the clear and the board, so the layer knows the screen before any
      // glyph is drawn.
      std::string sent = layer.take();
      for (const std::string& drawing : c.drawings) {
        whole += drawing;
        layer.write(drawing);
        // A take after each drawing makes the next difference start from the cursor the last one
        // left: after a glyph at column 10, that is column 11 on one terminal and 10 on the other.
        sent += layer.take();
      }
      Reader expected(true);
      expected.feed(whole);
      for (const bool draws : {true, false}) {
        Reader shown(draws);
        shown.feed(sent);
        for (int row = 1; row <= kScreenRows; ++row) {
          for (int column = 1; column <= kScreenColumns; ++column) {
            const char want = expected.at(column, row);
            // Where the glyph is skipped, its own cell keeps what stood there before, so only that
            // cell is left out of the comparison.
            if (!draws && door::is_control_glyph(want)) continue;
            ASSERT_EQ(shown.at(column, row), want)
                << c.what << ", glyph " << int(g) << (draws ? ", drawn" : ", skipped") << ": column " << column
                << " row " << row << " of " << testing::PrintToString(sent);
          }
        }
      }
    }
  }
}

}  // namespace
