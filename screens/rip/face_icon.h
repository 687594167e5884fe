#pragma once
// Face pictures at the seats. A RIP terminal that has the game's icons
// (unit.ICONSOK) shows face n from the icon file named by its face code
// (IN36): face 1 is FACE01.ICN, face 60 FACE1O.ICN, each at most 40 x 40.
// Without icons a drawn marker with the seat number stands in.

#include <string>
#include <string_view>

#include "screens/rip/geometry.h"
#include "screens/rip/scene.h"

namespace screens::rip {

std::string face_icon_file(std::string_view face_code);

// The face of `face_code` in `box`: the icon when icons are on and the code
// is one, else the marker with `seat_text`.
void draw_face(Scene& scene, const Rect& box, std::string_view face_code,
               std::string_view seat_text);

}  // namespace screens::rip
