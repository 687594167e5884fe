/*
 * Implements the console over a caller line: drawing calls become escape sequences that leave
 * through write, and read_key turns a decoded key into one or two PC codes. The codes_ queue
 * carries the second code over to the next call.
 */
#include "utility/terminal_console.h"

#include "base/halt.h"
#include "door/pc_screen_codes.h"

namespace utility {
namespace {

constexpr std::uint8_t kFirstFunctionCode = 58;  // F1 is 59, up to F10 at 68
constexpr std::uint8_t kF11Code = 133;

// The PC's second code of a key that has one, else 0.
std::uint8_t second_code(const door::Key& key) {
  using door::KeyKind;
  switch (key.kind) {
    case KeyKind::Up: return 72;
    case KeyKind::Down: return 80;
    case KeyKind::Left: return 75;
    case KeyKind::Right: return 77;
    case KeyKind::Home: return 71;
    case KeyKind::End: return 79;
    case KeyKind::PageUp: return 73;
    case KeyKind::PageDown: return 81;
    case KeyKind::Insert: return 82;
    case KeyKind::Delete: return 83;
    case KeyKind::Function:
      // F10 gives 58 + 10 = 68; F11 starts a separate run, so F12 gives 133 + 12 - 11 = 134.
      return key.function <= 10 ? static_cast<std::uint8_t>(kFirstFunctionCode + key.function)
                                : static_cast<std::uint8_t>(kF11Code + key.function - 11);
    default: return 0;
  }
}

}  // namespace

void TerminalConsole::clear_screen() { write("\x1b[2J\x1b[H"); }

void TerminalConsole::goto_xy(int column, int row) { write(door::goto_sequence(column, row)); }

void TerminalConsole::set_color(int foreground, int background) {
  write(door::pc_color_sequence(foreground, background));
}

void TerminalConsole::write(std::string_view text) {
  if (line_.send(text) != door::LineState::Ok) base::Halt(0);
}

std::uint8_t TerminalConsole::read_key() {
  // The line is read only when the queue is empty, so a second code follows its 0 before any new
  // key.
  if (codes_.empty()) {
    door::Key key;
    if (line_.next_key(key, -1) != door::LineState::Ok) base::Halt(0);
    if (const char typed = key.typed()) return static_cast<std::uint8_t>(typed);
    codes_.push_back(0);
    // Without a second code the 0 stands alone, and the following call waits for a new key.
    if (const std::uint8_t second = second_code(key)) codes_.push_back(second);
  }
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

}  // namespace utility
