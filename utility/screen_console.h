#pragma once
// A console for tests: an 80 x 25 screen of characters and colours, and the
// key codes the operator will type.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "utility/console.h"

namespace utility::testing {

class ScreenConsole : public Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  explicit ScreenConsole(std::deque<std::uint8_t> keys = {}) : keys(std::move(keys)) {
    clear_screen();
  }

  void clear_screen() override {
    for (auto& row : cells) row.fill(Cell{});
    column = row = 1;
  }
  void goto_xy(int c, int r) override {
    column = c;
    row = r;
  }
  void set_color(int f, int b) override {
    foreground = f;
    background = b;
  }
  void write(std::string_view text) override {
    for (char ch : text) {
      ASSERT_TRUE(column >= 1 && column <= kColumns && row >= 1 && row <= kRows)
          << "write outside the screen at " << column << "," << row;
      cells[row - 1][column - 1] = Cell{ch, foreground, background};
      ++column;
    }
  }
  std::uint8_t read_key() override {
    if (watched.empty() || watched.back() != line(watched_row))
      watched.push_back(line(watched_row));
    const Cell& cell = cells[kWatchedCellRow - 1][kWatchedCellColumn - 1];
    const std::pair<int, int> colours{cell.foreground, cell.background};
    if (watched_colours.empty() || watched_colours.back() != colours) {
      watched_colours.push_back(colours);
    }
    if (keys.empty()) {
      ADD_FAILURE() << "the program waits for a key the test does not type";
      return 27;
    }
    const std::uint8_t key = keys.front();
    keys.pop_front();
    return key;
  }

  // `length` characters of row `r` from column `c`.
  std::string text(int c, int r, int length) const {
    std::string out;
    for (int i = 0; i < length; ++i) out += cells[r - 1][c - 1 + i].ch;
    return out;
  }
  // The row without its trailing blanks.
  std::string line(int r) const {
    std::string out = text(1, r, kColumns);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
  }

  struct Cell {
    char ch = ' ';
    int foreground = 7;
    int background = 0;
  };
  std::array<std::array<Cell, kColumns>, kRows> cells;
  int column = 1;
  int row = 1;
  int foreground = 7;
  int background = 0;
  std::deque<std::uint8_t> keys;
  // What row `watched_row` showed at each key wait, repeats left out.
  int watched_row = 12;
  std::vector<std::string> watched;
  // The colours of the cell at column 23, row 13 at each key wait, likewise.
  static constexpr int kWatchedCellColumn = 23;
  static constexpr int kWatchedCellRow = 13;
  std::vector<std::pair<int, int>> watched_colours;
};

// Key codes of `typed`, one per character.
inline std::deque<std::uint8_t> keys_of(const std::string& typed) {
  std::deque<std::uint8_t> keys;
  for (char ch : typed) keys.push_back(static_cast<std::uint8_t>(ch));
  return keys;
}

}  // namespace utility::testing
