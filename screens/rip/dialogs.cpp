// Questions and notices in a box: joining the casino, sitting down at the
// table, a refused seat, an empty bank.

#include <initializer_list>
#include <string_view>

#include "screens/opening_screens.h"
#include "screens/rip/backdrop.h"
#include "screens/rip/controls.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/table_screens.h"

namespace screens {

using namespace rip;

namespace {

// The opening questions come before the table is in play: a larger box.
constexpr Rect kOpeningBox{160, 110, 479, 209};

// Centres the lines from 8 pixels below the top edge, 12 pixels apart. Dropping the Dialog group
// first also takes away the Yes and No of an earlier question, which matters for the notices that
// add no buttons.
void show_box(Scene& scene, const Rect& box, std::initializer_list<std::string_view> lines,
              int paper) {
  drop_fields(scene, FieldGroup::Dialog);
  scene.panel(box, paper, kYellow);
  int y = box.y0 + 8;
  for (const std::string_view line : lines) {
    // In the opening box, 320 pixels wide, the 18 characters of "Welcome, stranger!" take 144, so
    // x is 160 + 88 = 248. A line too wide for the box starts 4 pixels inside its left edge
    // instead.
    const int x = box.x0 + (box.width() - 8 * static_cast<int>(line.size())) / 2;
    write_at(scene, {x < box.x0 + 4 ? box.x0 + 4 : x, y}, box.x1 - 4, line, kWhite);
    y += 12;
  }
}

void yes_no_buttons(Scene& scene, const Rect& box) {
  // For the opening box this gives y 180 to 201, with Yes at x 239 to 311 and No at 327 to 399.
  // Its third text line ends at y 149, clear of the buttons.
  const int y0 = box.y1 - 29;
  const int middle = (box.x0 + box.x1) / 2;
  add_button(scene, FieldGroup::Dialog, {middle - 80, y0, middle - 8, y0 + 21}, "Yes", "Y");
  add_button(scene, FieldGroup::Dialog, {middle + 8, y0, middle + 80, y0 + 21}, "No", "N");
}

}  // namespace

void SHOWJOINQR() {
  Scene scene;
  draw_empty_table(scene);
  show_box(scene, kOpeningBox,
           {"Welcome, stranger!", "You have no bank here yet.", "Join the casino with 100?"},
           kBlue);
  yes_no_buttons(scene, kOpeningBox);
  scene.end_of_scene().send();
}

// Unlike SHOWJOINQR, this lays the box over whatever the screen already shows.
void SHOWJOINTABLER() {
  Scene scene;
  show_box(scene, layout::kDialog, {"Take a seat at", "this table?"}, kBlue);
  yes_no_buttons(scene, layout::kDialog);
  scene.end_of_scene().send();
}

void SORRYR() {
  Scene scene;
  show_box(scene, layout::kDialog, {"Sorry!", "No seat for you", "this time.", "Come back soon."},
           kRed);
  scene.send();
}

void LEAVEMESSAGER() {
  Scene scene;
  show_box(scene, layout::kDialog, {"Your bank is empty.", "The casino sees you", "out. Come back",
                                    "tomorrow!"},
           kRed);
  scene.send();
}

}  // namespace screens
