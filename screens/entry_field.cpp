/*
 * Decides what one key does to a field's text, and on top of that what it means to a bet. bet_key
 * passes each key through field_key first and looks for X or a table command only among the keys
 * the field does not take. The text in EntryField is the only state kept between keys.
 */
#include "screens/entry_field.h"

#include <algorithm>

namespace screens {
namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr std::int32_t kPastAnyBet = 100000;

bool printable(char ch) { return ch >= 32 && ch <= 126; }
bool digit(char ch) { return ch >= '0' && ch <= '9'; }
}  // namespace

char upper_case(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key; }

FieldStep field_key(EntryField& field, char key) {
  if (key == 0) return FieldStep::nothing;
  if (field.digits ? digit(key) : printable(key)) {
    // Reported as nothing, not other, so a digit too many is never looked up as a command.
    if (field.typed.size() >= field.size) return FieldStep::nothing;
    field.typed += key;
    return FieldStep::typed;
  }
  switch (key) {
    case kBackspace:
      if (field.typed.empty()) return FieldStep::nothing;
      field.typed.pop_back();
      return FieldStep::rubbed_out;
    case kEnter: return FieldStep::enter;
    case kEscape: return FieldStep::escape;
    default: return FieldStep::other;
  }
}

// The field must have `digits` set, since Enter reads each character as a decimal digit.
BetKeyResult bet_key(EntryField& field, char key, std::int16_t minimum, std::int16_t maximum,
                     std::string_view commands) {
  switch (field_key(field, key)) {
    case FieldStep::nothing: return {};
    case FieldStep::typed: return {BetStep::typed};
    case FieldStep::rubbed_out: return {BetStep::rubbed_out};
    case FieldStep::escape: return {BetStep::quit};
    case FieldStep::enter: {
      // Counted no higher than past any 16-bit amount, however many digits.
      std::int32_t value = 0;
      // Capping at every step keeps the product within 32 bits: at most 100000 * 10 + 9.
      for (const char d : field.typed) value = std::min(value * 10 + (d - '0'), kPastAnyBet);
      // Tested before the range, so zero passes although it is below the minimum.
      if (value == 0) return {BetStep::bet};
      if (value >= minimum && value <= maximum) {
        return {BetStep::bet, static_cast<std::int16_t>(value)};
      }
      BetKeyResult refused{BetStep::refused};
      // The count must be taken before the digits are cleared.
      refused.wiped = field.typed.size();
      refused.refused_amount = value;
      field.typed.clear();
      return refused;
    }
    case FieldStep::other: break;
  }
  const char command = upper_case(key);
  // X comes before the table's commands, so an X listed there would still leave.
  if (command == 'X') return {BetStep::quit};
  if (commands.find(command) != std::string_view::npos) return {BetStep::command, 0, command};
  return {};
}

}  // namespace screens
