/*
 * Runs a one-line entry field as a loop: place the cursor, wait for a key, edit a local string and
 * the screen together. The caller's text is replaced only once Enter or Escape ends it.
 */
#include "utility/frame_entry.h"

#include <algorithm>

namespace utility {
namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr int kLongestField = 78;

bool printable(std::uint8_t code) { return code >= 32 && code <= 126; }

}  // namespace

void FRAMEENTRY(Console& console, std::uint8_t length, std::uint8_t column, std::uint8_t row,
                std::uint8_t /*spare*/, std::string& text, bool& escaped) {
  // A length of 0 is taken as 1, one above 78 as 78.
  const int size = std::clamp<int>(length, 1, kLongestField);
  std::string typed;
  for (;;) {
    const int count = static_cast<int>(typed.size());
    // With column 22 and size 2 the cursor waits at 23, then 24, then stays at 24 on the last
    // character.
    console.goto_xy(column + count + (count < size ? 1 : 0), row);
    const std::uint8_t code = console.read_key();
    if (printable(code)) {
      if (count < size) {
        typed += static_cast<char>(code);
        console.goto_xy(column + count + 1, row);
        console.write(std::string(1, static_cast<char>(code)));
      }
    } else if (code == kBackspace) {
      if (count > 0) {
        console.goto_xy(column + count, row);
        console.write(" ");
        typed.pop_back();
        console.goto_xy(column + count - 1, row);
      }
    } else if (code == kEnter) {
      break;
    } else if (code == kEscape) {
      escaped = true;
      break;
    }
  }
  text = typed;
}

}  // namespace utility
