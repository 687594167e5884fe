/*
 * Follows terminal output token by token and keeps the cells, cursor and pen it should leave on
 * screen. AnsiTokenizer::take() decides where a token ends; apply() then sends it to text(),
 * move() or sequence(), which change the shared TerminalState. What cannot be predicted ends in
 * forget_all(). Getting back to a known state takes a colour reset before the clear screen, since
 * the clear fills with the pen, and a cursor position.
 */
#include "door/terminal_model.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace door {
namespace {

constexpr char kEscape = '\x1b';
constexpr std::size_t kLongestSequence = 32;  // longer: not a sequence the model knows

using Cursor = TerminalState::Cursor;

bool final_byte(char ch) { return ch >= 0x40 && ch <= 0x7e; }

bool text_byte(char ch) {
  // Unsigned, or CP437 bytes from 0x80 up could compare as negative and be refused as text.
  const auto byte = static_cast<unsigned char>(ch);
  return is_control_glyph(ch) || (byte >= 0x20 && byte != 0x7f);
}

// The parameters of ESC [ ... final when they are plain numbers.
std::optional<std::vector<int>> numbers(std::string_view body) {
  std::vector<int> out;
  int value = 0;
  bool any = false;
  for (char ch : body) {
    if (ch == ';') {
      // An empty parameter counts as 0, so "5;;7" gives 5, 0, 7 and an empty body gives one 0. The
      // list therefore has a front() for the callers to read.
      out.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (ch >= '0' && ch <= '9') {
      // The cap keeps a long run of digits from overflowing the int.
      value = std::min(value * 10 + (ch - '0'), 9999);
      any = true;
    } else {
      return std::nullopt;
    }
  }
  out.push_back(any ? value : 0);
  return out;
}

bool forget_all(TerminalState& s) {
  s.cells_known = false;
  s.cursor = Cursor::Unknown;
  s.pen_known = false;
  return false;
}

bool text(TerminalState& s, char ch) {
  if (s.cursor != Cursor::Known || (s.column == kScreenColumns && s.row == kScreenRows)) return forget_all(s);
  if (s.pen_known) {
    s.at(s.column, s.row) = Cell{ch, s.pen};
  } else {
    // The character is drawn in colours the model cannot name, so the cells are no longer known,
    // yet the cursor still advances.
    s.cells_known = false;
  }
  if (s.column == kScreenColumns) {
    // The column stays 80; a further character forgets everything, while a cursor position makes
    // the place known again.
    s.cursor = Cursor::PastColumn80;
  } else {
    ++s.column;
  }
  return s.pen_known;
}

// A move within the row or down: predictable only from a known place.
bool move(TerminalState& s, int column, int row) {
  if (s.cursor != Cursor::Known) {
    // A relative move from a half-known place ends somewhere unknown: a CR after column 80 may
    // land on this row or the next. Callers keep the target on the screen, as nothing here checks
    // it.
    s.cursor = Cursor::Unknown;
    return false;
  }
  s.column = column;
  s.row = row;
  return true;
}

bool colours(TerminalState& s, const std::vector<int>& codes) {
  static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // ANSI colour order to PC order
  for (int code : codes) {
    if (code == 0) {
      s.pen = kPlainAttribute;
      s.pen_known = true;
    } else if (code == 1) {
      s.pen |= 0x08;
    } else if (code == 5) {
      s.pen |= 0x80;
    } else if (code >= 30 && code <= 37) {
      // Keeps the bold bit and drops the default flag: 0x30F with code 31 becomes 0x20C.
      s.pen = static_cast<Attribute>((s.pen & ~(0x07 | kDefaultForeground)) | kPc[code - 30]);
    } else if (code >= 40 && code <= 47) {
      s.pen = static_cast<Attribute>((s.pen & ~kBackgroundBits) | (kPc[code - 40] << 4));
    } else {
      // The pen stays unknown until a code 0 sets it whole; the codes after this one are not read.
      s.pen_known = false;
      return false;
    }
  }
  return s.pen_known;
}

void blank_from(TerminalState& s, int column, int row, int last_row) {
  for (int r = row; r <= last_row; ++r) {
    for (int c = r == row ? column : 1; c <= kScreenColumns; ++c) s.at(c, r) = Cell{' ', s.pen};
  }
}

bool erase(TerminalState& s, int mode, bool whole_display) {
  if (whole_display && mode == 2) {
    if (!s.pen_known) return forget_all(s);
    blank_from(s, 1, 1, kScreenRows);
    s.cells_known = true;
    // A clear does not reveal where an unknown cursor is.
    s.cursor = s.cursor == Cursor::Unknown ? Cursor::Unknown : Cursor::AfterClear;
    return true;
  }
  // Erasing to the end needs both the starting place and the fill colour; other modes, such as
  // ESC[1J, are not followed.
  if (mode != 0 || s.cursor != Cursor::Known || !s.pen_known) return forget_all(s);
  blank_from(s, s.column, s.row, whole_display ? kScreenRows : s.row);
  return true;
}

bool sequence(TerminalState& s, std::string_view bytes) {
  if (bytes.size() < 3 || bytes[1] != '[' || !final_byte(bytes.back())) return forget_all(s);
  const std::optional<std::vector<int>> params = numbers(bytes.substr(2, bytes.size() - 3));
  if (!params) return forget_all(s);
  // Missing and zero both mean 1, so ESC[H goes to 1,1 and ESC[0C moves one column. Erases and
  // colours read the raw values, where 0 has its own meaning.
  const auto param = [&](std::size_t i) { return i < params->size() && (*params)[i] > 0 ? (*params)[i] : 1; };
  switch (bytes.back()) {
    case 'H':
    case 'f':
      s.row = std::min(param(0), kScreenRows);
      s.column = std::min(param(1), kScreenColumns);
      s.cursor = Cursor::Known;
      return true;
    case 'C':
      return move(s, std::min(s.column + param(0), kScreenColumns), s.row);
    case 'm':
      return colours(s, *params);
    case 'J':
      return erase(s, params->front(), true);
    case 'K':
      return erase(s, params->front(), false);
    default:
      return forget_all(s);
  }
}

}  // namespace

bool is_control_glyph(char ch) { return (ch >= 0x03 && ch <= 0x06) || ch == 0x10; }

bool looks_same(const Cell& a, const Cell& b) {
  // The mask leaves out blink and foreground, so two spaces that differ in those alone look the
  // same.
  if (a.ch != b.ch || (a.attribute & kBackgroundBits) != (b.attribute & kBackgroundBits)) return false;
  return a.ch == ' ' || a.attribute == b.attribute;
}

bool AnsiTokenizer::take(char byte) {
  partial_ += byte;
  if (partial_.front() != kEscape) return true;
  if (partial_.size() == 1) return false;
  // ESC followed by anything but '[' is complete at two bytes, and sequence() then forgets the
  // screen.
  if (partial_.size() == 2) return byte != '[';
  // The length cap stops a sequence that never ends from holding back the output.
  return final_byte(byte) || partial_.size() >= kLongestSequence;
}

bool apply(TerminalState& s, const AnsiToken& token) {
  const std::string& b = token.bytes;
  if (b.empty()) return true;
  if (b.front() == kEscape) return sequence(s, b);
  if (text_byte(b.front())) return text(s, b.front());
  switch (b.front()) {
    case '\r':
      return move(s, 1, s.row);
    case '\n':
      // On the last row, or wherever an unknown cursor is, it may scroll.
      if (s.cursor != Cursor::Known || s.row == kScreenRows) return forget_all(s);
      return move(s, s.column, s.row + 1);
    case '\b':
      return move(s, std::max(s.column - 1, 1), s.row);
    case '\a':
      return false;  // rings; the screen stays
    default:
      return forget_all(s);
  }
}

}  // namespace door
