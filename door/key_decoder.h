#pragma once
// The caller's bytes (after the telnet layer and the character set) turned
// into whole keys.
//
//   CR, LF, CR LF, CR NUL   Enter (one key each; a NUL elsewhere is no key)
//   BS, DEL                 Backspace
//   ESC alone               Escape, once no byte has followed for a short gap
//   ESC [ params final      CSI: A B C D cursor, H Home, F End, P Q R S F1..F4,
//                           <n> ~ the editing keys and F1..F12 (1/7 Home,
//                           2 Insert, 3 Delete, 4/8 End, 5 PgUp, 6 PgDn,
//                           11..15 F1..F5, 17..21 F6..F10, 23/24 F11/F12);
//                           parameters after the first (modifiers) are read
//                           and ignored; ESC [ row ; column R with a row
//                           from 2 up is a cursor position report (row 1
//                           is F3 with a modifier; the door asks for a
//                           report only at the far corner)
//   ESC [ [ A..E            F1..F5 of the Linux console
//   ESC O final             SS3: the cursor keys, Home, End, F1..F4, and the
//                           keypad's Enter in application mode (M); its
//                           other keys there are Other keys
//   ESC and any other byte  Escape, then that byte as a key of its own
// Every other byte is a Character key. A sequence cut short by a control
// byte is an Other key, and the control byte is read as a key of its own.

#include <string_view>
#include <vector>

#include "door/keys.h"

namespace door {

// The gap, in real milliseconds, after which an ESC with nothing behind it
// is the Escape key: the bytes of one key's sequence arrive together.
inline constexpr int kKeySequenceGapMs = 40;

class KeyDecoder {
 public:
  // Appends the keys that `bytes` complete to `keys`.
  void feed(std::string_view bytes, std::vector<Key>& keys);

  // True while a sequence has begun and is not complete: the reader waits
  // kKeySequenceGapMs after the last byte, then calls finish().
  bool partial() const { return state_ != State::Ground && state_ != State::AfterCr; }

  // The gap passed: a lone ESC is Escape, a sequence cut short an Other key.
  void finish(std::vector<Key>& keys);

  void reset() { state_ = State::Ground; }

 private:
  enum class State { Ground, AfterCr, Escape, Csi, CsiBracket, Ss3 };

  void ground(char byte, std::vector<Key>& keys);
  void begin_sequence(State state);

  State state_ = State::Ground;
  int first_number_ = 0;      // the first parameter of a CSI or SS3 sequence
  int second_number_ = 0;     // the second parameter of a CSI sequence
  int parameters_ = 1;        // parameters begun so far
  bool in_first_number_ = true;
};

}  // namespace door
