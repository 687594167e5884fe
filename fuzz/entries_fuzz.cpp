// What a caller types is untrusted: the bet entry's rule and the text field
// must take any key stream, in any split, and give back only what they
// promise.
// The keys arrive a few at a time; when they run out the caller is taken
// to be gone, which ends the input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "door/caller_io.h"
#include "door/door_driver.h"
#include "screens/clock_service.h"
#include "screens/entries.h"
#include "screens/entry_field.h"

namespace {

struct KeysRanOut {};

class ScriptedKeys : public door::CallerIo {
 public:
  ScriptedKeys(std::string keys, std::size_t chunk, std::string& output)
      : keys_(std::move(keys)), chunk_(chunk), output_(output) {}

  door::LineState send(std::string_view bytes) override {
    output_.append(bytes);
    return door::LineState::Ok;
  }

  // A few quiet waits first (a lone ESC is told from a key sequence by the
  // quiet after it), then the end.
  door::LineState receive(std::string& in, int real_ms) override {
    if (keys_.empty()) {
      if (real_ms < 0 || ++quiet_ > 3) throw KeysRanOut{};
      return door::LineState::Quiet;
    }
    quiet_ = 0;
    const std::size_t n = keys_.size() < chunk_ ? keys_.size() : chunk_;
    in.append(keys_, 0, n);
    keys_.erase(0, n);
    return door::LineState::Ok;
  }

 private:
  std::string keys_;
  std::size_t chunk_;
  std::string& output_;
  int quiet_ = 0;
};

bool printable(char ch) { return ch >= 32 && ch <= 126; }

// `text` is made of keys typed, in the order typed.
bool typed_in_order(const std::string& text, const std::string& keys) {
  std::size_t at = 0;
  for (char ch : text) {
    at = keys.find(ch, at);
    if (at == std::string::npos) return false;
    ++at;
  }
  return true;
}

// What the entries send: echoed characters, backspaces, the bell, and
// cursor placing (ESC [ digits ; digits H); nothing the caller typed
// reaches the terminal as a control byte.
bool only_screen_text(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char ch = out[i];
    if (printable(ch) || ch == '\b' || ch == '\a' || ch == '\r' || ch == '\n') continue;
    if (ch != '\x1b' || i + 1 >= out.size() || out[i + 1] != '[') return false;
    i += 2;
    while (i < out.size() && (std::isdigit(static_cast<unsigned char>(out[i])) || out[i] == ';')) ++i;
    if (i >= out.size() || (out[i] != 'H' && out[i] != 'm')) return false;
  }
  return true;
}

void start_visit(const std::string& keys, std::size_t chunk, std::string& output) {
  door::VisitSetup setup;
  setup.settings.inactivity_minutes = 0;
  setup.caller.emulation = door::Emulation::Ansi;
  setup.time_limited = false;
  setup.local = true;
  door::start_door(setup, std::make_unique<ScriptedKeys>(keys, chunk, output));
  output.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const bool bet = (data[0] & 1) != 0;
  const std::size_t chunk = 1 + (data[0] >> 1) % 8;
  const std::string keys(reinterpret_cast<const char*>(data + 4), size - 4);
  std::string output;
  // A key typed right after Escape waits for the next read: the last
  // input's must not count as this one's.
  start_visit("", 1, output);
  screens::SPEEDCHAR();
  start_visit(keys, chunk, output);
  try {
    if (bet) {
      const std::uint8_t digits = data[1] % 8;
      const auto minimum = static_cast<std::int16_t>(data[2] * 4);
      const auto maximum = static_cast<std::int16_t>(minimum + data[3] * 40);
      screens::EntryField field{"", digits, true};
      for (screens::BetKeyResult result; result.step != screens::BetStep::bet;) {
        result = screens::bet_key(field, screens::answer_of(door::wait_key()), minimum, maximum,
                                  "?CO");
        if (field.typed.size() > digits || !typed_in_order(field.typed, keys)) __builtin_trap();
        if (result.step == screens::BetStep::quit || result.step == screens::BetStep::command) {
          if (result.amount != 0) __builtin_trap();
          break;
        }
        const std::int16_t amount = result.amount;
        if (amount != 0 && (amount < minimum || amount > maximum)) __builtin_trap();
        if (amount != 0 && !typed_in_order(std::to_string(amount), keys)) __builtin_trap();
      }
    } else {
      const std::uint8_t length = data[1];
      std::string text = "left from before";
      bool escaped = false, unused = false;
      screens::FRAMEENTRY(length, data[2] % 80, 1 + data[3] % 25, text, escaped, unused, 0);
      const std::size_t room = length < 1 ? 1 : length > 78 ? 78 : length;
      if (text.size() > room || !typed_in_order(text, keys)) __builtin_trap();
      for (char ch : text) {
        if (!printable(ch)) __builtin_trap();
      }
    }
  } catch (const KeysRanOut&) {
  }
  if (!only_screen_text(output)) __builtin_trap();
  return 0;
}
