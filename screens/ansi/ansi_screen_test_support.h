#pragma once
// Test support: what a caller's ANSI terminal would show. A small terminal
// (cursor position, colours, erase in display and line, CP437 text) turns
// the bytes the screens sent into an 80x25 grid of cells, and notes every
// fault a real terminal would make visible: text past column 80 (it would
// wrap), the bottom-right cell (it scrolls some terminals), a line feed on
// the last row, control bytes other than CR, LF and the card suits, and
// escape sequences it does not know.
//
// Also starts the door kit on a memory line with TOLVANE.OVR assembled
// from the resource files, as the screens find it in a real visit.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "door/door_driver.h"
#include "door/key_decoder.h"
#include "screens/overlay.h"

namespace screens::test {

// The whole keys a terminal's `bytes` make, as the door kit reads them.
inline std::vector<door::Key> keys_of(std::string_view bytes) {
  std::vector<door::Key> keys;
  door::KeyDecoder decoder;
  decoder.feed(bytes, keys);
  decoder.finish(keys);
  return keys;
}

struct Cell {
  char ch = ' ';
  int fg = 7;  // PC colour numbers, as SET_COLOR takes them
  int bg = 0;
};

class AnsiScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  void feed(std::string_view bytes) {
    for (char byte : bytes) step(static_cast<unsigned char>(byte));
  }

  const Cell& cell(int column, int row) const { return cells_[index(column, row)]; }
  std::string text(int column, int row, int length) const {
    std::string out;
    for (int c = column; c < column + length && c <= kColumns; ++c) out += cell(c, row).ch;
    return out;
  }
  std::string row_text(int row) const { return text(1, row, kColumns); }
  // The first cell where `needle` stands, or {0, 0}.
  std::pair<int, int> find(std::string_view needle) const {
    for (int row = 1; row <= kRows; ++row) {
      const auto at = row_text(row).find(needle);
      if (at != std::string::npos) return {static_cast<int>(at) + 1, row};
    }
    return {0, 0};
  }
  int count(std::string_view needle) const {
    int n = 0;
    for (int row = 1; row <= kRows; ++row) {
      const std::string line = row_text(row);
      for (auto at = line.find(needle); at != std::string::npos; at = line.find(needle, at + 1)) ++n;
    }
    return n;
  }
  std::pair<int, int> cursor() const { return {column_, row_}; }

  const std::vector<std::string>& faults() const { return faults_; }
  // Cells written since the last call of forget_touched.
  const std::set<std::pair<int, int>>& touched() const { return touched_; }
  void forget_touched() { touched_.clear(); }

 private:
  static int index(int column, int row) { return (row - 1) * kColumns + (column - 1); }

  void step(unsigned char byte) {
    if (!sequence_.empty()) return escape(byte);
    if (byte == 0x1b) {
      sequence_ = "\x1b";
    } else if (byte == '\r') {
      column_ = 1;
    } else if (byte == '\n') {
      if (row_ == kRows) faults_.push_back("line feed scrolled the screen");
      else ++row_;
    } else if ((byte >= 0x03 && byte <= 0x06) || (byte >= 0x20 && byte != 0x7f)) {
      glyph(static_cast<char>(byte));
    } else {
      faults_.push_back("control byte " + std::to_string(byte));
    }
  }

  void glyph(char ch) {
    if (column_ > kColumns) {
      faults_.push_back("text wrapped past column 80 on row " + std::to_string(row_));
      return;
    }
    if (column_ == kColumns && row_ == kRows) faults_.push_back("wrote the bottom-right cell");
    cells_[index(column_, row_)] = Cell{ch, fg_ + (bold_ ? 8 : 0), bg_};
    touched_.insert({column_, row_});
    ++column_;
  }

  void escape(unsigned char byte) {
    sequence_ += static_cast<char>(byte);
    if (sequence_.size() == 2) {
      if (byte != '[') {
        faults_.push_back("unknown escape " + sequence_.substr(1));
        sequence_.clear();
      }
      return;
    }
    if (byte < 0x40 || byte > 0x7e) return;  // parameters go on
    std::vector<int> params;
    std::string digits;
    for (char ch : sequence_.substr(2, sequence_.size() - 3) + ";") {
      if (ch == ';') {
        params.push_back(digits.empty() ? 0 : std::stoi(digits));
        digits.clear();
      } else if (ch >= '0' && ch <= '9') {
        digits += ch;
      } else {
        faults_.push_back("unknown sequence " + sequence_.substr(1));
        sequence_.clear();
        return;
      }
    }
    sequence_.clear();
    const auto param = [&](std::size_t i, int fallback) {
      return i < params.size() && params[i] != 0 ? params[i] : fallback;
    };
    switch (byte) {
      case 'H':
      case 'f':
        row_ = param(0, 1);
        column_ = param(1, 1);
        if (row_ > kRows || column_ > kColumns) faults_.push_back("cursor moved off the screen");
        break;
      case 'm':
        for (int code : params) colour(code);
        break;
      case 'J':
        if (params[0] == 2) erase(1, 1, kColumns, kRows);
        else if (params[0] == 0) erase(column_, row_, kColumns, kRows);
        else faults_.push_back("unknown erase");
        break;
      case 'K':
        for (int c = column_; c <= kColumns; ++c) cells_[index(c, row_)] = Cell{' ', fg_, bg_};
        break;
      default:
        faults_.push_back(std::string("unknown sequence final ") + static_cast<char>(byte));
    }
  }

  void colour(int code) {
    static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // ANSI order to PC order
    if (code == 0) {
      fg_ = 7;
      bg_ = 0;
      bold_ = false;
    } else if (code == 1) {
      bold_ = true;
    } else if (code == 5) {
    } else if (code >= 30 && code <= 37) {
      fg_ = kPc[code - 30];
    } else if (code >= 40 && code <= 47) {
      bg_ = kPc[code - 40];
    } else {
      faults_.push_back("unknown colour " + std::to_string(code));
    }
  }

  void erase(int column, int row, int last_column, int last_row) {
    for (int r = row; r <= last_row; ++r) {
      for (int c = (r == row ? column : 1); c <= last_column; ++c) cells_[index(c, r)] = Cell{' ', fg_, bg_};
    }
  }

  std::vector<Cell> cells_ = std::vector<Cell>(kColumns * kRows);
  int column_ = 1, row_ = 1;
  int fg_ = 7, bg_ = 0;
  bool bold_ = false;
  std::string sequence_;
  std::vector<std::string> faults_;
  std::set<std::pair<int, int>> touched_;
};

// Loads TOLVANE.OVR as the build assembles it.
inline void load_test_overlay() { load_overlay(TOLV_OVERLAY_PATH); }

// Starts a local visit without time limit in `graphics` (ANSI or RIP) on
// the keys `keys`; the line's output from then on (not the kit's question
// for the rows, which no answer follows) and later keys stay reachable.
inline door::MemoryCallerIo& start_visit(std::uint8_t graphics = door::kGraphicsAnsi, std::string keys = {}) {
  load_test_overlay();
  door::VisitSetup setup;
  setup.local = true;
  setup.time_limited = false;
  setup.settings.screen_diff = false;  // the tests read what each routine writes, as it writes it
  setup.caller.emulation = graphics == door::kGraphicsRip ? door::Emulation::Rip : door::Emulation::Ansi;
  auto io = std::make_unique<door::MemoryCallerIo>(std::move(keys));
  door::MemoryCallerIo& memory = *io;
  door::start_door(setup, std::move(io));
  memory.output.clear();
  return memory;
}

}  // namespace screens::test
