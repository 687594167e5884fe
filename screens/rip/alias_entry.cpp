// The alias entry of a new player: a box with one text field, typed into
// by the entry routine through a one-row text window.

#include "screens/opening_screens.h"
#include "screens/rip/backdrop.h"
#include "screens/rip/controls.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"

namespace screens {

using namespace rip;

void SHOWGAMBLERWINR() {
  Scene scene;
  draw_empty_table(scene);
  const TextCells cells = layout::kAliasEntryWindow;
  const Rect field = cells.pixels();
  const Rect box{field.x0 - 24, field.y0 - 56, field.x1 + 24, field.y1 + 28};
  scene.panel(box, kBlue, kYellow);
  write_at(scene, {box.x0 + 16, box.y0 + 12}, box.x1 - 8, "Your gambler's name at the table", kWhite);
  write_at(scene, {box.x0 + 16, box.y0 + 26}, box.x1 - 8, "(up to 21 letters, then Enter):",
           kLightCyan);
  scene.solid(kBlack).bar(field).colour(kYellow).rectangle(
      {field.x0 - 2, field.y0 - 2, field.x1 + 2, field.y1 + 2});
  scene.text_window(cells.col0, cells.row0, cells.col1, cells.row1).erase_text_window();
  scene.send();
}

}  // namespace screens
