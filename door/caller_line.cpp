#include "door/caller_line.h"

#include <chrono>

namespace door {
namespace {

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
  if (charset_ == Charset::Utf8) return io_->send(telnet_.escape(cp437_to_utf8(cp437_text)));
  return io_->send(telnet_.escape(cp437_text));
}

LineState CallerLine::fill(int real_ms) {
  std::string raw;
  LineState state = io_->receive(raw, real_ms);
  if (state != LineState::Ok) return state;
  std::string keys, replies;
  telnet_.feed(raw, keys, replies);
  if (!replies.empty()) {
    LineState sent = io_->send(replies);
    if (sent != LineState::Ok) return sent;
  }
  if (next_ == keys_.size()) {
    keys_.clear();
    next_ = 0;
  }
  if (charset_ == Charset::Utf8) {
    for (char ch : keys) decoder_.feed(static_cast<unsigned char>(ch), keys_);
  } else {
    keys_ += keys;
  }
  return LineState::Ok;
}

LineState CallerLine::next_key(char& key, int real_ms) {
  const std::int64_t end = real_ms < 0 ? 0 : real_now_ms() + real_ms;
  while (next_ == keys_.size()) {
    int left = -1;
    if (real_ms >= 0) {
      std::int64_t remaining = end - real_now_ms();
      left = remaining > 0 ? static_cast<int>(remaining) : 0;
    }
    LineState state = fill(left);
    if (state != LineState::Ok) return state;
    if (real_ms >= 0 && next_ == keys_.size() && left == 0) return LineState::Quiet;
  }
  key = keys_[next_++];
  return LineState::Ok;
}

}  // namespace door
