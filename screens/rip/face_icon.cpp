/*
 * Fills a seat's box with either an icon loaded from the terminal's disk or a face drawn from
 * ovals and a line. The icon needs both unit.ICONSOK and a well-formed face code, so a bad code
 * never becomes a file name in a load command.
 */
#include "screens/rip/face_icon.h"

#include "screens/rip/text_box.h"
#include "screens/unit_state.h"

namespace screens::rip {
namespace {

// Takes "01" and "1O", but refuses an empty code or a lower-case letter.
bool is_face_code(std::string_view code) {
  if (code.size() != 2) return false;
  for (const char c : code) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace

std::string face_icon_file(std::string_view face_code) {
  return "FACE" + std::string(face_code) + ".ICN";
}

void draw_face(Scene& scene, const Rect& box, std::string_view face_code,
               std::string_view seat_text) {
  scene.solid(kFeltColour).bar(box);
  if (unit.ICONSOK && is_face_code(face_code)) {
    scene.load_icon({box.x0, box.y0}, face_icon_file(face_code));
    return;
  }
  const Point centre{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
  scene.solid(kYellow)
      .filled_oval(centre, 14, 12)
      .solid(kBlack)
      .filled_oval({centre.x - 5, centre.y - 4}, 2, 2)
      .filled_oval({centre.x + 5, centre.y - 4}, 2, 2)
      .line({centre.x - 6, centre.y + 5}, {centre.x + 6, centre.y + 5});
  // Written last so that the text lies over the drawn face.
  write_at(scene, {box.x0, box.y0}, box.x1, seat_text, kWhite);
}

}  // namespace screens::rip
