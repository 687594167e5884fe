/*
 * Builds a self-contained RIP command line as a string. rip_boxed_text joins fixed commands with
 * coordinates from rip_meganum and text from rip_text, which keeps the caller's characters from
 * being read as commands.
 */
#include "screens/rip_text_line.h"

#include <algorithm>

#include "screens/caller_text.h"

namespace screens {
namespace {

constexpr int kCharWidth = 8;
constexpr int kCharHeight = 8;
constexpr int kMargin = 2;

}  // namespace

std::string rip_meganum(int value) {
  static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Clamping keeps the width at two digits, which the fixed-width parameters depend on. 639 is 17
  // * 36 + 27 and gives "HR".
  value = std::clamp(value, 0, 36 * 36 - 1);
  return {digits[value / 36], digits[value % 36]};
}

std::string rip_text(std::string_view text) {
  std::string out;
  for (char ch : printable_text(text)) {
    if (ch == '\\' || ch == '|' || ch == '!') out += '\\';
    out += ch;
  }
  return out;
}

// The bar reaches kMargin pixels beyond the text on each side: x 100 with 10 columns clears
// 98..181. The text is cut before escaping, so `columns` counts glyphs shown and no escape pair is
// split.
std::string rip_boxed_text(const RipBox& box, std::string_view text, int colour) {
  const int x1 = box.x + box.columns * kCharWidth - 1 + kMargin;
  const int y1 = box.y + kCharHeight - 1 + kMargin;
  return "!|S0100|B" + rip_meganum(box.x - kMargin) + rip_meganum(box.y - kMargin) + rip_meganum(x1) +
         rip_meganum(y1) + "|c" + rip_meganum(colour) + "|Y00000100|@" + rip_meganum(box.x) +
         rip_meganum(box.y) + rip_text(text.substr(0, static_cast<std::size_t>(box.columns)));
}

}  // namespace screens
