/*
 * A state machine turns bytes into keys one byte at a time, keeping its state between calls so
 * that input may be split anywhere. feed() gives a plain byte to ground(), which adds its key or
 * opens a sequence through begin_sequence(); the final byte of a sequence then picks the key by
 * letter or number. A byte that cannot continue a sequence goes to ground() for a reading of its
 * own. An ESC with nothing behind it stays pending until finish() is called.
 */
#include "door/key_decoder.h"

namespace door {
namespace {

constexpr char kNul = 0, kBackspaceByte = 8, kEscapeByte = 27, kDelByte = 127;
constexpr int kLargestNumber = 9999;  // larger parameters name no key

Key key_of(KeyKind kind) { return Key{kind, 0, 0, 0, 0}; }
Key function_key(int number) {
  return Key{KeyKind::Function, 0, static_cast<std::uint8_t>(number), 0, 0};
}
Key cursor_report(int row, int column) {
  return Key{KeyKind::CursorReport, 0, 0, static_cast<std::uint16_t>(row),
             static_cast<std::uint16_t>(column)};
}

bool parameter_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3f; }
bool final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }

// The keys sent as ESC [ <letter> or ESC O <letter>; `number` is the first
// parameter (0 when none), which only the modifier forms of F1..F4 carry.
Key lettered_key(char letter, int number) {
  switch (letter) {
    case 'A': return key_of(KeyKind::Up);
    case 'B': return key_of(KeyKind::Down);
    case 'C': return key_of(KeyKind::Right);
    case 'D': return key_of(KeyKind::Left);
    case 'H': return key_of(KeyKind::Home);
    case 'F': return key_of(KeyKind::End);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // ESC O R, ESC [ R and ESC [ 1;5 R all give F3 ('R' - 'P' + 1); ESC [ 24 R carries a number
      // above 1 and is no function key.
      return number <= 1 ? function_key(letter - 'P' + 1) : key_of(KeyKind::Other);
    default: return key_of(KeyKind::Other);
  }
}

// The keys sent as ESC [ <number> ~.
Key numbered_key(int number) {
  switch (number) {
    case 1:
    case 7: return key_of(KeyKind::Home);
    case 2: return key_of(KeyKind::Insert);
    case 3: return key_of(KeyKind::Delete);
    case 4:
    case 8: return key_of(KeyKind::End);
    case 5: return key_of(KeyKind::PageUp);
    case 6: return key_of(KeyKind::PageDown);
    case 23: return function_key(11);
    case 24: return function_key(12);
    default: break;
  }
  // The numbering skips 16, hence two offsets: 15 gives F5 and 17 gives F6, while 16 falls through
  // to Other.
  if (number >= 11 && number <= 15) return function_key(number - 10);
  if (number >= 17 && number <= 21) return function_key(number - 11);
  return key_of(KeyKind::Other);
}

// ESC O <letter>: the cursor keys, Home, End and F1..F4, and the keypad's
// Enter in application mode. Its other keys type nothing: a key the caller
// did not type never reaches an entry as a character.
Key keypad_key(char letter, int number) {
  if (letter == 'M') return key_of(KeyKind::Enter);
  return lettered_key(letter, number);
}

}  // namespace

void KeyDecoder::begin_sequence(State state) {
  state_ = state;
  first_number_ = 0;
  second_number_ = 0;
  parameters_ = 1;
  in_first_number_ = true;
}

void KeyDecoder::ground(char byte, std::vector<Key>& keys) {
  // Set first, so that CR and ESC below can replace it, and a byte that broke off a sequence
  // leaves that sequence behind.
  state_ = State::Ground;
  switch (byte) {
    case '\r':
      keys.push_back(key_of(KeyKind::Enter));
      state_ = State::AfterCr;
      break;
    case '\n': keys.push_back(key_of(KeyKind::Enter)); break;
    case kNul: break;
    case kBackspaceByte:
    case kDelByte: keys.push_back(key_of(KeyKind::Backspace)); break;
    case kEscapeByte: begin_sequence(State::Escape); break;
    default: keys.push_back(character_key(byte)); break;
  }
}

void KeyDecoder::feed(std::string_view bytes, std::vector<Key>& keys) {
  for (char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::Ground: ground(ch, keys); break;
      case State::AfterCr:
        // The CR has already given its Enter, so its partner is swallowed here. Another CR goes to
        // ground() and is a second Enter.
        if (ch == '\n' || ch == kNul) {
          state_ = State::Ground;
        } else {
          ground(ch, keys);
        }
        break;
      case State::Escape:
        if (ch == '[') {
          begin_sequence(State::Csi);
        } else if (ch == 'O') {
          begin_sequence(State::Ss3);
        } else {
          keys.push_back(key_of(KeyKind::Escape));
          ground(ch, keys);
        }
        break;
      case State::Csi:
      case State::Ss3:
        // '[' is also in the final byte range, so it must be tested first: otherwise ESC [ [ A
        // would end at the second '[' and type the letter A.
        if (state_ == State::Csi && ch == '[' && in_first_number_ && first_number_ == 0) {
          state_ = State::CsiBracket;
        } else if (parameter_byte(byte)) {
          if (ch == ';') {
            in_first_number_ = false;
            ++parameters_;
          }
          const bool digit = ch >= '0' && ch <= '9';
          // The limit is checked before the multiplication, so a number stops at 99999 at most: it
          // cannot overflow, yet it stays above kLargestNumber and names no key.
          if (in_first_number_ && digit && first_number_ <= kLargestNumber) {
            first_number_ = first_number_ * 10 + (ch - '0');
          } else if (parameters_ == 2 && digit && second_number_ <= kLargestNumber) {
            second_number_ = second_number_ * 10 + (ch - '0');
          }
        } else if (final_byte(byte)) {
          if (state_ == State::Ss3) {
            keys.push_back(keypad_key(ch, first_number_));
          } else if (ch == 'R' && parameters_ == 2 && first_number_ >= 2 &&
                     first_number_ <= kLargestNumber && second_number_ >= 1 &&
                     second_number_ <= kLargestNumber) {
            // ESC [ 24;80 R arrives here with 24, 80 and two parameters. With a third parameter,
            // or a number out of range, the R goes to lettered_key() instead.
            keys.push_back(cursor_report(first_number_, second_number_));
          } else {
            keys.push_back(ch == '~' ? numbered_key(first_number_) : lettered_key(ch, first_number_));
          }
          state_ = State::Ground;
        } else {
          // ESC [ 1 CR gives Other, then Enter from the CR.
          keys.push_back(key_of(KeyKind::Other));
          ground(ch, keys);
        }
        break;
      case State::CsiBracket:
        if (ch >= 'A' && ch <= 'E') {
          keys.push_back(function_key(ch - 'A' + 1));
          state_ = State::Ground;
        } else {
          keys.push_back(key_of(KeyKind::Other));
          // A final byte ends the unknown sequence and is consumed with it; a control byte such as
          // CR is still read as a key.
          if (final_byte(byte)) {
            state_ = State::Ground;
          } else {
            ground(ch, keys);
          }
        }
        break;
    }
  }
}

// After a CR no key is added, but the state is dropped as well: an LF fed later would count as a
// second Enter.
void KeyDecoder::finish(std::vector<Key>& keys) {
  if (state_ == State::Escape) {
    keys.push_back(key_of(KeyKind::Escape));
  } else if (partial()) {
    keys.push_back(key_of(KeyKind::Other));
  }
  state_ = State::Ground;
}

}  // namespace door
