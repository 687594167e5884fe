#pragma once
// What an ANSI terminal shows, as far as the door kit can know it: 80x25
// cells (a CP437 byte and a PC attribute each), the cursor and the colours
// the next text takes. The kit keeps two: what the caller's terminal shows
// and what the game has drawn since, and sends only their difference.
//
// Only the sequences the game's screens use are modelled: CR, LF (not on the
// last row, where it scrolls), cursor position (ESC[r;cH, ESC[r;cf, and the
// forward move ESC[nC the difference uses), colours (ESC[...m with 0, 1, 5,
// 30-37, 40-47), erase in display (ESC[2J, ESC[J) and in line (ESC[K), and
// text: bytes from 0x20 up but DEL, and the glyphs below 0x20. Anything
// else, and text that would wrap or reach the bottom-right cell (both
// differ between terminals), is not modelled: the kit sends it as it is and
// forgets what the screen holds until a clear screen tells it again.
//
// Erases fill with the current background, as ANSI BBS terminals do.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace door {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// A cell's colours: a PC text attribute (foreground 0..15 in bits 0-3,
// background 0..7 in bits 4-6, blink in bit 7) and, in bits 8 and 9, that
// the foreground or background is the terminal's default, as after ESC[0m
// (many terminals show a default other than white on black).
using Attribute = std::uint16_t;
constexpr Attribute kDefaultForeground = 0x100;
constexpr Attribute kDefaultBackground = 0x200;
constexpr Attribute kBackgroundBits = 0x270;
constexpr Attribute kPlainAttribute = kDefaultForeground | kDefaultBackground | 0x07;

constexpr int foreground_of(Attribute a) { return a & 0x0F; }
constexpr int background_of(Attribute a) { return (a >> 4) & 0x07; }
constexpr bool blinks(Attribute a) { return (a & 0x80) != 0; }

struct Cell {
  char ch = ' ';
  Attribute attribute = kPlainAttribute;
};

// Two cells look the same: a blank shows only its background.
bool looks_same(const Cell& a, const Cell& b);

// The bytes below 0x20 the game draws as glyphs: the card suits (3 to 6)
// and the turn mark (0x10, a right-pointing triangle). BBS terminals draw
// them and move on a column; others take them as controls that draw and
// move nothing, so where one leaves the cursor is known only to the first.
bool is_control_glyph(char ch);

struct TerminalState {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  bool cells_known = false;
  int column = 1;  // 1..80
  int row = 1;     // 1..25
  // Two places are known only in part: after text reaches column 80 some
  // terminals wrap at once and others at the next character; after a clear
  // screen some home the cursor and others leave it. Either is safe until
  // the next text, which needs a cursor position first.
  enum class Cursor { Known, PastColumn80, AfterClear, Unknown };
  Cursor cursor = Cursor::Unknown;
  Attribute pen = kPlainAttribute;
  bool pen_known = false;

  Cell& at(int column, int row) { return cells[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)]; }
  const Cell& at(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
  }
  // Everything a terminal would do next is predictable.
  bool known() const { return cells_known && pen_known && cursor != Cursor::Unknown; }
};

// One unit of the game's output: a text byte, a control byte, or a whole
// escape sequence.
struct AnsiToken {
  std::string bytes;
};

// Cuts a byte stream into tokens; a sequence split across writes is held
// until its last byte arrives.
class AnsiTokenizer {
 public:
  // Appends the tokens `bytes` completes to `out`.
  template <typename Sink>
  void feed(std::string_view bytes, Sink&& sink) {
    for (char byte : bytes) {
      if (take(byte)) {
        sink(AnsiToken{std::move(partial_)});
        partial_.clear();
      }
    }
  }
  // The bytes of a sequence not yet complete.
  const std::string& partial() const { return partial_; }
  std::string take_partial() { return std::exchange(partial_, {}); }

 private:
  bool take(char byte);  // true when `partial_` is a whole token
  std::string partial_;
};

// Applies `token` to `state`, marking unknown what it cannot predict. True
// when the model alone can reproduce the token's effect; false when the
// token must reach the terminal as it is (a bell changes no cell but must
// still ring). On a state that was known() a false result leaves the cells
// as they were: only the cursor, the pen and what is known of them change.
bool apply(TerminalState& state, const AnsiToken& token);

}  // namespace door
