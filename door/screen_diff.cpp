#include "door/screen_diff.h"

#include <vector>

namespace door {
namespace {

using Cursor = TerminalState::Cursor;

constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC colour order to ANSI's

// Writes one plan of the difference into `out`, keeping `st` what the
// terminal shows after each token.
class Writer {
 public:
  Writer(TerminalState& st, Charset charset) : st_(st), charset_(charset) {}

  std::string out;

  void emit(const std::string& bytes) {
    out += bytes;
    tokens_.feed(bytes, [this](const AnsiToken& token) { apply(st_, token); });
  }

  std::size_t glyph_length(char ch) const {
    return charset_ == Charset::Cp437 ? 1 : cp437_to_utf8(std::string_view(&ch, 1)).size();
  }

  // The colours for showing `cell`: a blank keeps the foreground it has.
  Attribute pen_for(const Cell& cell) const {
    if (cell.ch != ' ' || !st_.pen_known) return cell.attribute;
    return static_cast<Attribute>((st_.pen & ~kBackgroundBits) | (cell.attribute & kBackgroundBits));
  }

  void set_pen(Attribute to) {
    if (st_.pen_known && st_.pen == to) return;
    const bool fg = !(to & kDefaultForeground), bg = !(to & kDefaultBackground);
    std::string full = "\x1b[0";
    if (to & 0x08) full += ";1";
    if (blinks(to)) full += ";5";
    if (fg) full += ";3" + std::to_string(kAnsiColour[to & 7]);
    if (bg) full += ";4" + std::to_string(kAnsiColour[background_of(to)]);
    full += "m";
    std::string step;
    const Attribute from = st_.pen;
    // Turning bold, blink or a colour off takes the reset.
    const Attribute off = static_cast<Attribute>(from & ~to & 0x88) |
                          static_cast<Attribute>(to & ~from & (kDefaultForeground | kDefaultBackground));
    if (st_.pen_known && off == 0) {
      std::vector<std::string> codes;
      if ((to & 0x08) && !(from & 0x08)) codes.emplace_back("1");
      if (blinks(to) && !blinks(from)) codes.emplace_back("5");
      if (fg && ((to & 7) != (from & 7) || (from & kDefaultForeground))) {
        codes.push_back("3" + std::to_string(kAnsiColour[to & 7]));
      }
      if (bg && (to & kBackgroundBits) != (from & kBackgroundBits)) {
        codes.push_back("4" + std::to_string(kAnsiColour[background_of(to)]));
      }
      step = "\x1b[";
      for (std::size_t i = 0; i < codes.size(); ++i) step += (i ? ";" : "") + codes[i];
      step += "m";
    }
    emit(!step.empty() && step.size() < full.size() ? step : full);
  }

  // The cursor to a known place, the shortest way. Just after a glyph
  // below 0x20 only a terminal that drew it is where the model says, so
  // the way there is a cursor position.
  void move_to(int column, int row, const TerminalState& target) {
    const bool known = st_.cursor == Cursor::Known && !after_control_glyph();
    if (known && st_.row == row && st_.column == column) return;
    std::string best = "\x1b[" + (row == 1 && column == 1 ? std::string()
                                  : std::to_string(row) + (column == 1 ? "" : ";" + std::to_string(column))) + "H";
    if (known && st_.row == row && column == 1) best = "\r";
    if (known && st_.row + 1 == row && column == 1) best = "\r\n";
    if (known && st_.row == row && st_.column < column) {
      const int gap = column - st_.column;
      const std::string forward = gap == 1 ? "\x1b[C" : "\x1b[" + std::to_string(gap) + "C";
      if (forward.size() < best.size()) best = forward;
      std::string again;  // the cells between, rewritten as they are
      std::size_t length = 0;
      for (int c = st_.column; c < column && length < best.size(); ++c) {
        const Cell& cell = target.at(c, row);
        if (!looks_same(Cell{cell.ch, st_.pen}, cell) || is_control_glyph(cell.ch)) {
          length = best.size();
          break;
        }
        again += cell.ch;
        length += glyph_length(cell.ch);
      }
      if (length < best.size()) {
        for (char ch : again) emit(std::string(1, ch));
        return;
      }
    }
    emit(best);
  }

  bool after_control_glyph() const { return st_.column > 1 && is_control_glyph(st_.at(st_.column - 1, st_.row).ch); }

  void write_cell(int column, int row, const TerminalState& target) {
    const Cell& cell = target.at(column, row);
    move_to(column, row, target);
    set_pen(pen_for(cell));
    if (column == kScreenColumns && row == kScreenRows) {
      emit("\x1b[K");  // a character there would scroll some terminals; only a blank is ever drawn there
    } else {
      emit(std::string(1, cell.ch));
    }
  }

  void cells(const TerminalState& target) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        if (!looks_same(st_.at(column, row), target.at(column, row))) write_cell(column, row, target);
      }
    }
  }

  // Clears in `background` (the bits of an attribute), keeping the
  // foreground (a blank does not show it).
  void clear(Attribute background) {
    const Attribute pen = st_.pen_known ? st_.pen : kPlainAttribute;
    set_pen(static_cast<Attribute>((pen & ~kBackgroundBits) | background));
    emit("\x1b[2J");
  }

  void cursor_and_pen(const TerminalState& target, bool exact) {
    if (target.cursor == Cursor::Known) {
      move_to(target.column, target.row, target);
    } else if (target.cursor == Cursor::PastColumn80 &&
               !(st_.cursor == Cursor::PastColumn80 && st_.row == target.row)) {
      write_cell(kScreenColumns, target.row, target);
    }
    if (exact) set_pen(target.pen);
  }

 private:
  TerminalState& st_;
  Charset charset_;
  AnsiTokenizer tokens_;
};

constexpr Attribute kNoClear = 0xFFFF;
constexpr Attribute kBlack = 0x00;  // the game's own clears: SGR 40, never the default

std::string plan(TerminalState& st, const TerminalState& target, Charset charset, bool exact,
                 Attribute clear_background) {
  Writer writer(st, charset);
  if (clear_background != kNoClear) writer.clear(clear_background);
  writer.cells(target);
  writer.cursor_and_pen(target, exact);
  return writer.out;
}

}  // namespace

std::string screen_diff(TerminalState& shown, const TerminalState& target, Charset charset, bool exact) {
  if (exact && target.cursor == Cursor::AfterClear && shown.cursor != Cursor::AfterClear) {
    // Only a clear leaves the cursor where the target's clear did.
    return plan(shown, target, charset, exact, target.at(1, 1).attribute & kBackgroundBits);
  }
  TerminalState from_shown = shown;
  std::string changes = plan(from_shown, target, charset, exact, kNoClear);
  TerminalState from_blank = shown;
  std::string cleared = plan(from_blank, target, charset, exact, kBlack);
  if (cleared.size() < changes.size()) {
    shown = from_blank;
    return cleared;
  }
  shown = from_shown;
  return changes;
}

}  // namespace door
