/*
 * Replaces control bytes one for one with '?', so a text keeps its length and a field its width.
 */
#include "door/caller_text.h"

namespace door {

bool is_printable_byte(char byte) {
  // Where char is signed, 0x9B would otherwise be negative and count as a control byte.
  const auto code = static_cast<unsigned char>(byte);
  return code >= 32 && code != 127;
}

std::string printable_text(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (!is_printable_byte(ch)) ch = '?';
  }
  return out;
}

std::string printable_field(std::string_view text, std::size_t width) {
  std::string out = printable_text(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace door
