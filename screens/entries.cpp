#include "screens/entries.h"

#include <algorithm>
#include <optional>

#include "base/clock.h"
#include "door/door_driver.h"
#include "screens/clock_service.h"

namespace screens {
namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;

constexpr int kPollMs = 20;          // SPEEDCHAR's wait: its callers' loops sleep, not spin
// The bet entry has nothing to do between keys but notice its deadline, so
// it sleeps longer: a key still wakes it at once, and an idle node wakes a
// few times a second instead of fifty.
constexpr int kLongestEntryWaitMs = 250;
constexpr int kLongestField = 78;
constexpr int kMostBetDigits = 5;    // bets are 16-bit

// What a key types into an entry (door/keys.h); within `real_ms` (negative:
// however long it takes).
std::optional<char> entry_key(int real_ms) {
  if (real_ms < 0) return door::wait_key().typed();
  const std::optional<door::Key> key = door::poll_key(real_ms);
  if (!key) return std::nullopt;
  return key->typed();
}

char answer_key(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

bool printable(char ch) { return ch >= 32 && ch <= 126; }
bool rubout(char ch) { return ch == kBackspace; }
bool digit(char ch) { return ch >= '0' && ch <= '9'; }

// Seconds until the time stamp `deadline` of the day the entry began.
std::int32_t seconds_to(std::int32_t deadline, std::int32_t began_day) {
  return deadline - base::since_stamp_day(TIMESTAMP(), DATESTAMP(), began_day);
}

// Real milliseconds to wait for a key with `seconds` left (the clock may
// run faster than real time in tests).
int entry_wait_ms(std::int32_t seconds) {
  const std::int64_t real = base::real_ms_for(static_cast<std::int64_t>(seconds) * 1000);
  return static_cast<int>(std::clamp<std::int64_t>(real, 1, kLongestEntryWaitMs));
}

}  // namespace

char READCHAR() {
  for (;;) {
    if (const char key = *entry_key(-1)) return answer_key(key);
  }
}

char SPEEDCHAR() { return answer_within(kPollMs); }

char answer_of(const door::Key& key) { return answer_key(key.typed()); }

char answer_within(int real_ms) { return answer_key(entry_key(real_ms).value_or(0)); }

void FRAMEENTRY(std::uint8_t length, std::uint8_t column, std::uint8_t row, std::string& text,
                bool& b1, bool& /*b2*/, std::uint8_t /*flag*/) {
  const std::size_t size = std::clamp<int>(length, 1, kLongestField);
  std::string typed;
  // A field in the text window the caller set up (column 0) is typed at the
  // window's own cursor: a RIP line takes no ANSI cursor moves.
  const bool in_window = column == 0;
  int cursor = -1;  // the terminal's cursor column on `row`, when known
  auto move_to = [&](int at) {
    if (!in_window && at != cursor) door::SGOTO_XY(at, row);
    cursor = at;
  };
  for (;;) {
    // The cursor rests after the last character, or on it when the field is full.
    move_to(column + static_cast<int>(typed.size()) + (typed.size() < size ? 1 : 0));
    const char key = *entry_key(-1);
    if (printable(key)) {
      if (typed.size() < size) {
        typed += key;
        door::SWRITE(std::string(1, key));
        ++cursor;
      }
    } else if (rubout(key)) {
      if (!typed.empty() && in_window) {
        door::SWRITE("\b \b");
        typed.pop_back();
      } else if (!typed.empty()) {
        move_to(column + static_cast<int>(typed.size()));
        door::SWRITE(" ");
        ++cursor;
        typed.pop_back();
      }
    } else if (key == kEnter) {
      break;
    } else if (key == kEscape) {
      b1 = true;
      break;
    }
  }
  text = typed;
}

void INPUT_AMT(std::uint8_t digits, std::int16_t maximum, std::int16_t minimum,
               std::int16_t& amount, std::uint8_t& /*unused*/, bool& quit, std::int32_t deadline,
               std::string_view commands, char& command) {
  const std::size_t most = std::clamp<int>(digits, 1, kMostBetDigits);
  const std::int32_t began_day = DATESTAMP();
  amount = 0;
  quit = false;
  command = 0;
  std::string typed;
  for (std::int32_t left; (left = seconds_to(deadline, began_day)) > 0;) {
    std::optional<char> key = entry_key(entry_wait_ms(left));
    if (!key) continue;
    if (digit(*key)) {
      if (typed.size() < most) {
        typed += *key;
        door::SWRITE(std::string(1, *key));
      }
    } else if (rubout(*key)) {
      if (!typed.empty()) {
        typed.pop_back();
        door::SWRITE("\b \b");
      }
    } else if (*key == 'X' || *key == 'x' || *key == kEscape) {
      quit = true;
      return;
    } else if (answer_key(*key) != 0 && commands.find(answer_key(*key)) != std::string_view::npos) {
      command = answer_key(*key);
      return;
    } else if (*key == kEnter) {
      const std::int32_t value = typed.empty() ? 0 : std::stoi(typed);
      if (value == 0) return;
      if (value >= minimum && value <= maximum) {
        amount = static_cast<std::int16_t>(value);
        return;
      }
      const std::size_t n = typed.size();
      door::SWRITE(std::string(n, '\b') + std::string(n, ' ') + std::string(n, '\b') + "\a");
      typed.clear();
    }
  }
}

}  // namespace screens
