#pragma once
// The caller's line as the game sees it: CP437 text out, keys in. Below it
// the raw line (CallerIo); in between the telnet layer and, by setting, the
// UTF-8 translation both ways.

#include <memory>
#include <string>
#include <string_view>

#include "door/caller_io.h"
#include "door/charset.h"
#include "door/telnet_filter.h"

namespace door {

class CallerLine {
 public:
  CallerLine(std::unique_ptr<CallerIo> io, bool telnet, Charset charset)
      : io_(std::move(io)), telnet_(telnet), charset_(charset) {}
  CallerLine(const CallerLine&) = delete;
  CallerLine& operator=(const CallerLine&) = delete;

  // Sends the telnet offers (nothing on other lines).
  LineState open();

  LineState send(std::string_view cp437_text);

  // The next key within `real_ms` real milliseconds (negative: without
  // limit). Negotiation bytes that arrive meanwhile are answered and do not
  // end the wait; Quiet when no key came in time.
  LineState next_key(char& key, int real_ms);

  // Keys typed but not yet taken are dropped (a terminal's answer to a query).
  void discard_keys() {
    keys_.clear();
    next_ = 0;
  }

 private:
  LineState fill(int real_ms);

  std::unique_ptr<CallerIo> io_;
  TelnetFilter telnet_;
  Charset charset_;
  Utf8ToCp437 decoder_;
  std::string keys_;  // typed, not yet taken
  std::size_t next_ = 0;
};

}  // namespace door
