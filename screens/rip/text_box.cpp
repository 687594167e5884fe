#include "screens/rip/text_box.h"

namespace screens::rip {

void write_line(Scene& scene, const Rect& box, std::string_view text, int ink, int paper) {
  scene.solid(paper).bar(box);
  write_at(scene, {box.x0 + 1, box.y0 + (box.height() - 8) / 2}, box.x1, text, ink);
}

void write_at(Scene& scene, Point at, int right, std::string_view text, int ink) {
  const int room = (right + 1 - at.x) / 8;
  if (room <= 0 || text.empty()) return;
  scene.font(0, 1).colour(ink).text_at(at, text.substr(0, static_cast<std::size_t>(room)));
}

}  // namespace screens::rip
