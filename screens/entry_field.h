#pragma once
// The rules of an entry field, one key at a time and apart from any
// terminal: what a key does to the text typed so far, and what it means to
// the bet entry. The waits that read the keys and the drawing of the echo
// are the callers' (entries.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace screens {

// The key as an answer: letters in upper case.
char upper_case(char key);

struct EntryField {
  std::string typed;
  std::size_t size = 1;  // the most characters it holds
  bool digits = false;   // digits only, else any printable character (32..126)
};

enum class FieldStep {
  nothing,     // a key the field takes but that changes nothing (full, or nothing to take back)
  typed,       // the key was added at the end
  rubbed_out,  // Backspace took the last character back
  enter,
  escape,
  other,  // a key the field does not take, for its caller to judge
};

// `key` as entries.h reads it: Enter 13, Backspace 8, Escape 27, 0 for a key
// typing nothing (cursor and function keys), which is `nothing`.
FieldStep field_key(EntryField& field, char key);

enum class BetStep {
  nothing,
  typed,       // echo the last digit
  rubbed_out,  // take the last digit back on screen
  refused,     // the amount is outside the range: the digits are gone, beep
  bet,         // the amount in `amount` (0: no bet this round)
  quit,        // X, x or Escape: the caller leaves the table
  command,     // a key of the table's `commands` (the upper-case key in `command`)
};

struct BetKeyResult {
  BetStep step = BetStep::nothing;
  std::int16_t amount = 0;
  char command = 0;
  std::size_t wiped = 0;        // refused: how many digits went
  std::int32_t refused_amount = 0;  // refused: the amount they made
};

// One key of the bet entry (a field of digits): digits up to the field's
// size, Backspace,
// Enter (empty or 0: no bet; minimum..maximum: that bet; else refused and
// wiped), X / Escape to leave, a key of `commands` (upper case; either case
// typed); any other key is nothing.
BetKeyResult bet_key(EntryField& field, char key, std::int16_t minimum, std::int16_t maximum,
                     std::string_view commands);

}  // namespace screens
