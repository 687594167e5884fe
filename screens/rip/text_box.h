#pragma once
// One line of text in a box of the table picture: the box is painted first,
// so the line replaces whatever was there, and the text is cut to the box.

#include <string>
#include <string_view>
#include <vector>

#include "screens/rip/geometry.h"
#include "screens/rip/scene.h"

namespace screens::rip {

inline constexpr int kFeltColour = kGreen;

void write_line(Scene& scene, const Rect& box, std::string_view text, int ink,
                int paper = kFeltColour);

// Text at a point, cut so that it ends before `right` (8-pixel glyphs).
void write_at(Scene& scene, Point at, int right, std::string_view text, int ink);

// `text` in lines of at most `glyphs` characters, broken between words (a
// word longer than a line is broken where the line ends).
std::vector<std::string> wrapped(std::string_view text, std::size_t glyphs);

}  // namespace screens::rip
