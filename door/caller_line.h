#pragma once
// The caller's line as the game sees it: CP437 text out, whole keys in.
// Below it the raw line (CallerIo); in between the telnet layer, by setting
// the UTF-8 translation both ways, and the key decoder.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "door/caller_io.h"
#include "door/charset.h"
#include "door/key_decoder.h"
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
  // end the wait; Quiet when nothing came in time (as the line reports it:
  // a scripted line may say so at once). An ESC that came last is the
  // Escape key only once the sequence gap has passed after it, in this wait
  // or a later one.
  LineState next_key(Key& key, int real_ms);

  // The rows of the caller's window as the telnet client last reported
  // them; 0 when it has not (or the line is no telnet socket).
  int window_rows() const { return telnet_.window_rows(); }

  // The rows of the terminal the line itself is (CallerIo::terminal_rows).
  int terminal_rows() const { return io_->terminal_rows(); }

  // `keys`, taken while looking for a terminal's answer, are the next keys
  // again, in their order and before any typed since.
  void unread(const std::vector<Key>& keys) { keys_.insert(keys_.begin(), keys.begin(), keys.end()); }

  // Keys typed but not yet taken are dropped (a terminal's answer to a query).
  void discard_keys() {
    keys_.clear();
    keys_decoder_.reset();
  }

 private:
  LineState fill(int real_ms);
  // A sequence begun whose gap passed: its keys as it stands.
  void finish_sequence();


  std::unique_ptr<CallerIo> io_;
  TelnetFilter telnet_;
  Charset charset_;
  Utf8ToCp437 decoder_;
  KeyDecoder keys_decoder_;
  std::int64_t last_byte_ms_ = 0;  // real time the last data byte arrived
  std::deque<Key> keys_;           // typed, not yet taken
  std::vector<Key> decoded_;       // scratch for the decoder's output
};

}  // namespace door
