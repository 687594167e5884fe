#pragma once
// The local console on a terminal (ANSI sequences out, raw keys in).
//
// The terminal's keys become the codes a PC keyboard would deliver: the
// Backspace key (DEL, 127, or Ctrl+H) gives 8, Enter 13, a lone Escape 27;
// cursor, editing and function keys (ESC [ ... or ESC O x) give a 0 and
// the PC's second code (Up 72, Down 80, Left 75, Right 77, Home 71, End 79,
// PgUp 73, PgDn 81, Ins 82, Del 83, F1..F10 59..68, F11 133, F12 134); any
// other sequence gives a lone 0. Every other byte is its own code.
//
// When the terminal goes away, or SIGHUP or SIGTERM arrives, a key wait
// ends the program through base::Halt(0), so the exit procedures run.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "door/caller_io.h"
#include "utility/console.h"

namespace utility {

class TerminalConsole : public Console {
 public:
  // REQUIRES: io != nullptr.
  explicit TerminalConsole(std::unique_ptr<door::CallerIo> io) : io_(std::move(io)) {}
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void clear_screen() override;
  void goto_xy(int column, int row) override;
  void set_color(int foreground, int background) override;
  void write(std::string_view text) override;
  std::uint8_t read_key() override;

 private:
  // Whether a byte is waiting or arrives within `real_ms` (negative: however
  // long it takes).
  bool byte_arrives(int real_ms);
  std::optional<unsigned char> next_byte(int real_ms);
  void read_escape_sequence();

  std::unique_ptr<door::CallerIo> io_;
  std::string typed_;               // bytes received and not yet read
  std::deque<std::uint8_t> codes_;  // codes of a key read, not yet handed out
};

}  // namespace utility
