#pragma once
// The caller's character set. The game writes CP437 bytes, as BBS terminals
// expect; a caller whose terminal speaks UTF-8 gets them translated.
//
// Bytes that drive the terminal stay controls in the translation (NUL, BEL,
// BS, TAB, LF, FF, CR, ESC), so ANSI and RIP sequences pass unchanged; every
// other byte becomes its CP437 glyph, the card suits 0x03..0x06 included
// (they double as C0 controls, and a translator that passes them through as
// controls loses the suits).

#include <cstdint>
#include <string>
#include <string_view>

namespace door {

enum class Charset { Cp437, Utf8 };

// The Unicode code point of each CP437 byte, as the IBM PC drew it.
char32_t cp437_code_point(unsigned char byte);

std::string cp437_to_utf8(std::string_view text);

// Turns what a UTF-8 terminal types back into CP437 key bytes, one byte of
// input at a time (a character may arrive split across reads). Characters
// CP437 lacks (the C1 controls among them), and malformed sequences
// (overlong forms included), become '?'.
class Utf8ToCp437 {
 public:
  // Appends the key byte completed by `byte`, if any, to `keys`.
  void feed(unsigned char byte, std::string& keys);

 private:
  char32_t code_ = 0;
  int pending_ = 0;  // continuation bytes still expected
  char32_t least_ = 0;  // the smallest code point of the sequence's length
};

}  // namespace door
