#include "screens/entries.h"

#include <algorithm>
#include <optional>

#include "base/clock.h"
#include "door/door_driver.h"
#include "screens/clock_service.h"
#include "screens/entry_field.h"

namespace screens {
namespace {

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
    if (const char key = *entry_key(-1)) return upper_case(key);
  }
}

char SPEEDCHAR() { return answer_within(kPollMs); }

char answer_of(const door::Key& key) { return upper_case(key.typed()); }

char answer_within(int real_ms) { return upper_case(entry_key(real_ms).value_or(0)); }

void FRAMEENTRY(std::uint8_t length, std::uint8_t column, std::uint8_t row, std::string& text,
                bool& b1, bool& /*b2*/, std::uint8_t /*flag*/) {
  EntryField field;
  field.size = static_cast<std::size_t>(std::clamp<int>(length, 1, kLongestField));
  // A field in the text window the caller set up (column 0) is typed at the
  // window's own cursor: a RIP line takes no ANSI cursor moves.
  const bool in_window = column == 0;
  int cursor = -1;  // the terminal's cursor column on `row`, when known
  auto move_to = [&](int at) {
    if (!in_window && at != cursor) door::SGOTO_XY(at, row);
    cursor = at;
  };
  for (bool done = false; !done;) {
    const std::string& typed = field.typed;
    // The cursor rests after the last character, or on it when the field is full.
    move_to(column + static_cast<int>(typed.size()) + (typed.size() < field.size ? 1 : 0));
    switch (field_key(field, *entry_key(-1))) {
      case FieldStep::typed:
        door::SWRITE(std::string(1, typed.back()));
        ++cursor;
        break;
      case FieldStep::rubbed_out:
        if (in_window) {
          door::SWRITE("\b \b");
        } else {
          move_to(column + static_cast<int>(typed.size()) + 1);
          door::SWRITE(" ");
          ++cursor;
        }
        break;
      case FieldStep::escape:
        b1 = true;
        done = true;
        break;
      case FieldStep::enter:
        done = true;
        break;
      case FieldStep::nothing:
      case FieldStep::other:
        break;
    }
  }
  text = field.typed;
}

void INPUT_AMT(std::uint8_t digits, std::int16_t maximum, std::int16_t minimum,
               std::int16_t& amount, std::uint8_t& /*unused*/, bool& quit, std::int32_t deadline,
               std::string_view commands, char& command) {
  EntryField field;
  field.size = static_cast<std::size_t>(std::clamp<int>(digits, 1, kMostBetDigits));
  field.digits = true;
  const std::int32_t began_day = DATESTAMP();
  amount = 0;
  quit = false;
  command = 0;
  for (std::int32_t left; (left = seconds_to(deadline, began_day)) > 0;) {
    std::optional<char> key = entry_key(entry_wait_ms(left));
    if (!key) continue;
    const BetKeyResult result = bet_key(field, *key, minimum, maximum, commands);
    switch (result.step) {
      case BetStep::typed:
        door::SWRITE(std::string(1, field.typed.back()));
        break;
      case BetStep::rubbed_out:
        door::SWRITE("\b \b");
        break;
      case BetStep::refused: {
        const std::size_t n = result.wiped;
        door::SWRITE(std::string(n, '\b') + std::string(n, ' ') + std::string(n, '\b') + "\a");
        break;
      }
      case BetStep::quit:
        quit = true;
        return;
      case BetStep::command:
        command = result.command;
        return;
      case BetStep::bet:
        amount = result.amount;
        return;
      case BetStep::nothing:
        break;
    }
  }
}

}  // namespace screens
