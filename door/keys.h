#pragma once
// One key the caller pressed, whole: a character, or one of the keys a
// terminal sends as a sequence of bytes. Cursor, editing and function keys
// are keys of their own, so that no part of their sequence is ever read as
// a letter or as Escape.

#include <cstdint>

namespace door {

enum class KeyKind : std::uint8_t {
  Character,  // `character` holds it (CP437; control bytes other than the ones below too)
  Enter,
  Backspace,  // BS or DEL, as terminals send the Backspace key either way
  Escape,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  Insert,
  Delete,  // the editing pad's Delete key (ESC [ 3 ~), not DEL
  PageUp,
  PageDown,
  Function,  // `function` holds its number, 1..12
  // The terminal's answer to a cursor position query (ESC [ 6 n), not a
  // key the caller pressed: `row` and `column` hold where the cursor stood.
  CursorReport,
  Other,     // a sequence this door does not name
};

struct Key {
  KeyKind kind = KeyKind::Other;
  char character = 0;
  std::uint8_t function = 0;
  std::uint16_t row = 0;
  std::uint16_t column = 0;

  // The byte the key types as an answer or into an entry: the character,
  // '\r' for Enter, 8 for Backspace, 27 for Escape; 0 for keys that type
  // nothing (cursor, editing and function keys).
  char typed() const {
    switch (kind) {
      case KeyKind::Character: return character;
      case KeyKind::Enter: return '\r';
      case KeyKind::Backspace: return '\b';
      case KeyKind::Escape: return '\x1b';
      default: return 0;
    }
  }

  friend bool operator==(const Key& a, const Key& b) {
    return a.kind == b.kind && a.character == b.character && a.function == b.function &&
           a.row == b.row && a.column == b.column;
  }
};

inline Key character_key(char ch) { return Key{KeyKind::Character, ch, 0, 0, 0}; }

}  // namespace door
