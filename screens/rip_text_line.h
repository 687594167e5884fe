#pragma once
// One RIPscrip command line that writes text into a box of its own: the box
// is cleared to black, then the text is drawn in the 8x8 bitmap font. The
// line ends with CR LF, so the terminal runs it at once and the next RIP
// line starts in column 0.

#include <string>
#include <string_view>

namespace screens {

// A RIP MegaNum of two base-36 digits (0..1295).
std::string rip_meganum(int value);

// `text` as a RIP text parameter: printable only, with '\', '|' and '!'
// escaped by a backslash.
std::string rip_text(std::string_view text);

struct RipBox {
  int x, y;           // top-left pixel of the text
  int columns;        // characters the box holds (8 pixels each)
};

// The command line (without its CR LF) for `text` in `box`, in `colour`.
std::string rip_boxed_text(const RipBox& box, std::string_view text, int colour);

}  // namespace screens
