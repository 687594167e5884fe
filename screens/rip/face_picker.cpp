// The face picker: all sixty faces in a grid; the caller types a face's
// number and Enter, or clicks the face (its field types the same keys).

#include <string>

#include "door/door_driver.h"
#include "screens/opening_screens.h"
#include "screens/rip/backdrop.h"
#include "screens/rip/controls.h"
#include "screens/rip/face_icon.h"
#include "screens/rip/scene.h"
#include "screens/rip/text_box.h"
#include "screens/text_service.h"

namespace screens {

using namespace rip;

namespace {

constexpr int kFaces = 60;
constexpr Rect kPickerBox{8, 8, 631, 341};
constexpr Rect kEntryLine{16, 320, 623, 335};

Rect face_cell(int n) {
  const int x0 = 15 + ((n - 1) % 10) * 61;
  const int y0 = 28 + ((n - 1) / 10) * 48;
  return {x0, y0, x0 + 60, y0 + 47};
}

void show_entry(const std::string& typed) {
  Scene scene;
  write_line(scene, kEntryLine, "Type a face number (1-60) and Enter, or click: " + typed + "_",
             kYellow, kBlue);
  scene.send();
}

}  // namespace

void SHOWFACER(std::int16_t& faceno) {
  Scene scene;
  draw_empty_table(scene);
  scene.panel(kPickerBox, kBlue, kYellow);
  write_at(scene, {kPickerBox.x0 + 8, kPickerBox.y0 + 6}, kPickerBox.x1, "Choose your face",
           kWhite);
  for (int n = 1; n <= kFaces; ++n) {
    const Rect cell = face_cell(n);
    const Rect picture{cell.x0 + 10, cell.y0, cell.x0 + 49, cell.y0 + 39};
    draw_face(scene, picture, IN36(static_cast<std::int16_t>(n)), "");
    write_at(scene, {cell.x0 + 22, cell.y0 + 40}, cell.x1, std::to_string(n), kLightCyan);
    // Backspaces first, so a click replaces whatever was typed.
    add_field(scene, FieldGroup::Page, cell, "^H^H" + std::to_string(n) + "^M");
  }
  scene.end_of_scene().send();

  std::string typed;
  for (;;) {
    show_entry(typed);
    const char key = door::wait_key().typed();
    if (key >= '0' && key <= '9') {
      if (typed.size() < 2) typed += key;
    } else if (key == '\b') {
      if (!typed.empty()) typed.pop_back();
    } else if (key == '\r') {
      if (typed.empty()) break;  // no choice: the face stays as it was
      const int n = std::stoi(typed);
      if (n >= 1 && n <= kFaces) {
        faceno = static_cast<std::int16_t>(n);
        break;
      }
      typed.clear();
    }
  }
  drop_fields(scene, FieldGroup::Page);
  scene.send();
}

}  // namespace screens
