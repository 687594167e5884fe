#pragma once
// Cards drawn with RIP commands: white face with rank and suit in the top
// left corner (the part that stays visible when the next card overlaps), a
// blue patterned back for cards face down.

#include <cstdint>

#include "screens/rip/geometry.h"
#include "screens/rip/scene.h"

namespace screens::rip {

// REQUIRES: 1 <= card <= 52.
void draw_card_face(Scene& scene, const Rect& card, std::uint8_t card_byte);
void draw_card_back(Scene& scene, const Rect& card);

}  // namespace screens::rip
