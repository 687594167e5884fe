/*
 * Builds the argument in one pass, byte by byte; with its escapes it can be twice as long as the
 * input.
 */
#include "screens/rip/rip_text.h"

namespace screens::rip {

std::string text_argument(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e) {
      out += '?';
      continue;
    }
    if (c == '\\' || c == '|' || c == '!') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace screens::rip
