// The RIP table's help page, laid over the table and taken away again: the
// region under it goes to the terminal's clipboard first and comes back when
// the caller presses a key, so the table needs no redraw.

#include "door/door_driver.h"
#include "screens/overlay.h"
#include "screens/rip/controls.h"
#include "screens/rip/scene.h"
#include "screens/rip/text_box.h"
#include "screens/table_screens.h"

namespace screens {

using namespace rip;

namespace {

// Small enough for the clipboard of a DOS terminal (one image under 64 KB).
constexpr Rect kHelpBox{128, 20, 511, 243};

}  // namespace

void HELP_R(const std::string& /*game_path: the help page is a resource*/) {
  Scene scene;
  scene.copy_to_clipboard(kHelpBox).panel(kHelpBox, kBlue, kYellow);
  int y = kHelpBox.y0 + 8;
  for (const std::string& line : overlay_lines("RIPHELP")) {
    if (y + 8 > kHelpBox.y1 - 4) break;
    write_at(scene, {kHelpBox.x0 + 8, y}, kHelpBox.x1 - 8, line, kWhite);
    y += 11;
  }
  add_field(scene, FieldGroup::Page, kHelpBox, " ");
  scene.end_of_scene().send();
  door::wait_key();
  scene.paste_clipboard({kHelpBox.x0, kHelpBox.y0});
  drop_fields(scene, FieldGroup::Page);
  scene.send();
}

}  // namespace screens
