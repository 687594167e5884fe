#include "screens/entries.h"

#include <algorithm>
#include <optional>

#include "door/door_driver.h"
#include "screens/entry_field.h"

namespace screens {
namespace {

constexpr int kPollMs = 20;          // SPEEDCHAR's wait: its callers' loops sleep, not spin
constexpr int kLongestField = 78;

// What a key types into an entry (door/keys.h); within `real_ms` (negative:
// however long it takes).
std::optional<char> entry_key(int real_ms) {
  if (real_ms < 0) return door::wait_key().typed();
  const std::optional<door::Key> key = door::poll_key(real_ms);
  if (!key) return std::nullopt;
  return key->typed();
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

}  // namespace screens
