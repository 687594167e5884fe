/*
 * Carries text out to the raw line and whole keys back in. Output is translated to UTF-8 if the
 * setting asks for it, then escaped for telnet; input passes the telnet filter, the reverse
 * translation and the key decoder into a queue, from which next_key takes one key at a time. The
 * arrival time of the last data byte tells next_key when a half-received sequence has waited long
 * enough.
 */
#include "door/caller_line.h"

#include <algorithm>
#include <chrono>

namespace door {
namespace {

// A steady clock, so setting the system time neither stretches nor cuts a wait.
std::int64_t real_now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

LineState CallerLine::open() {
  std::string offers = telnet_.opening();
  return offers.empty() ? LineState::Ok : io_->send(offers);
}

LineState CallerLine::send(std::string_view cp437_text) {
  // Translation comes before escaping: a 0xFF doubled first would come out as two no-break spaces.
  if (charset_ == Charset::Utf8) return io_->send(telnet_.escape(cp437_to_utf8(cp437_text)));
  return io_->send(telnet_.escape(cp437_text));
}

LineState CallerLine::fill(int real_ms) {
  std::string raw;
  LineState state = io_->receive(raw, real_ms);
  if (state != LineState::Ok) return state;
  std::string data, replies;
  telnet_.feed(raw, data, replies);
  if (!replies.empty()) {
    LineState sent = io_->send(replies);
    if (sent != LineState::Ok) return sent;
  }
  // Ok without a new key: next_key loops and waits for what is left of its time.
  if (data.empty()) return LineState::Ok;
  last_byte_ms_ = real_now_ms();
  if (charset_ == Charset::Utf8) {
    std::string cp437;
    for (char ch : data) decoder_.feed(static_cast<unsigned char>(ch), cp437);
    data = std::move(cp437);
  }
  decoded_.clear();
  keys_decoder_.feed(data, decoded_);
  keys_.insert(keys_.end(), decoded_.begin(), decoded_.end());
  return LineState::Ok;
}

void CallerLine::finish_sequence() {
  decoded_.clear();
  keys_decoder_.finish(decoded_);
  keys_.insert(keys_.end(), decoded_.begin(), decoded_.end());
}

LineState CallerLine::next_key(Key& key, int real_ms) {
  const std::int64_t end = real_ms < 0 ? 0 : real_now_ms() + real_ms;
  while (keys_.empty()) {
    const std::int64_t now = real_now_ms();
    int wait = real_ms < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(end - now, 0));
    // A sequence begun waits for the rest of its bytes no longer than the gap.
    bool gap_ends_wait = false;
    if (keys_decoder_.partial()) {
      const auto gap =
          static_cast<int>(std::max<std::int64_t>(last_byte_ms_ + kKeySequenceGapMs - now, 0));
      // With 500 ms asked and 40 ms of the gap left, the wait is 40 ms, and Quiet then closes the
      // sequence instead of ending the call.
      gap_ends_wait = wait < 0 || gap <= wait;
      if (gap_ends_wait) wait = gap;
    }
    const LineState state = fill(wait);
    if (state == LineState::Quiet) {
      if (!gap_ends_wait) return LineState::Quiet;
      finish_sequence();  // nothing more came: the sequence is whole as it stands
    } else if (state != LineState::Ok) {
      return state;
    }
  }
  key = keys_.front();
  keys_.pop_front();
  return LineState::Ok;
}

}  // namespace door
