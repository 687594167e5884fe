// The RIP table's help page, laid over the table and taken away again: the
// region under it goes to the terminal's clipboard first and comes back when
// the caller presses a key, so the table needs no redraw (what the table
// drew meanwhile follows it, door::lay_cover).

#include "door/door_driver.h"
#include "screens/overlay.h"
#include "screens/rip/controls.h"
#include "screens/rip/scene.h"
#include "screens/rip/text_box.h"
#include "screens/help_pages.h"
#include "screens/table_screens.h"

namespace screens {

using namespace rip;

namespace {

// Small enough for the clipboard of a DOS terminal (one image under 64 KB).
constexpr Rect kHelpBox{128, 20, 511, 243};

}  // namespace

void show_help_box_r() {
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
}

void take_help_box_away_r() {
  Scene scene;
  scene.paste_clipboard({kHelpBox.x0, kHelpBox.y0});
  drop_fields(scene, FieldGroup::Page);
  scene.send();
}

void HELP_R(const std::string& /*game_path: the help page is a resource*/) {
  show_help_box_r();
  door::wait_key();
  take_help_box_away_r();
}

}  // namespace screens
