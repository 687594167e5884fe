#pragma once
// The local console on a terminal (ANSI sequences out, raw keys in).
//
// The terminal's keys, read whole by the door kit's key decoder
// (door/key_decoder.h), become the codes a PC keyboard would deliver:
// Backspace gives 8, Enter 13, Escape 27; cursor, editing and function keys
// give a 0 and the PC's second code (Up 72, Down 80, Left 75, Right 77,
// Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83, F1..F10 59..68, F11
// 133, F12 134); any other sequence gives a lone 0. Every other byte is its
// own code.
//
// When the terminal goes away, or SIGHUP or SIGTERM arrives, a key wait
// ends the program through base::Halt(0), so the exit procedures run.

#include <deque>
#include <memory>

#include "door/caller_io.h"
#include "door/caller_line.h"
#include "utility/console.h"

namespace utility {

class TerminalConsole : public Console {
 public:
  // REQUIRES: io != nullptr.
  explicit TerminalConsole(std::unique_ptr<door::CallerIo> io)
      : line_(std::move(io), false, door::Charset::Cp437) {}
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void clear_screen() override;
  void goto_xy(int column, int row) override;
  void set_color(int foreground, int background) override;
  void write(std::string_view text) override;
  std::uint8_t read_key() override;

 private:
  door::CallerLine line_;
  std::deque<std::uint8_t> codes_;  // codes of a key read, not yet handed out
};

}  // namespace utility
