// The casino's tables on a RIP screen: a box on the empty table with a row
// per table; each table with a free seat, and the new table, is a button
// sending its key.

#include <algorithm>
#include <string>

#include "screens/casino_floor.h"
#include "screens/rip/backdrop.h"
#include "screens/rip/controls.h"
#include "screens/rip/scene.h"
#include "screens/rip/text_box.h"
#include "screens/text_service.h"

namespace screens {

using namespace rip;

namespace {

// The title, a row of 22 pixels for each table and the new one (twelve at
// most), and the way out; the box grows down with the rows.
constexpr int kBoxLeft = 120;
constexpr int kBoxRight = 519;
constexpr int kBoxTop = 20;
constexpr int kRowHeight = 22;
constexpr int kRowInset = 8;

std::string row_text(std::uint8_t table, int seats, std::int16_t limit) {
  return "Table " + std::to_string(table) + "  " + std::to_string(seats) + " of 5 seats  limit " +
         STRINGMONEY(limit);
}

}  // namespace

void SHOWFLOORR(const std::vector<FloorTable>& tables, std::uint8_t new_table,
                std::int16_t new_limit) {
  Scene scene;
  draw_empty_table(scene);
  const int rows = static_cast<int>(tables.size()) + (new_table != 0 ? 1 : 0);
  const Rect box{kBoxLeft, kBoxTop, kBoxRight, kBoxTop + (rows + 2) * kRowHeight + 8};
  scene.panel(box, kBlue, kYellow);
  const int left = box.x0 + kRowInset;
  const int right = box.x1 - kRowInset;
  write_at(scene, {left, box.y0 + 6}, right, "Tables in play: click one to sit down", kWhite);
  int y = box.y0 + kRowHeight + 4;
  for (const FloorTable& t : tables) {
    const std::string text = row_text(t.table, t.seats_taken, t.limit);
    if (t.key != 0) {
      add_button(scene, FieldGroup::Dialog, {left, y, right, y + kRowHeight - 4},
                 std::string(1, t.key) + "  " + text, std::string(1, t.key));
    } else {
      write_at(scene, {left + 4, y + 4}, right, text + "  (full)", kLightGrey);
    }
    y += kRowHeight;
  }
  if (new_table != 0) {
    add_button(scene, FieldGroup::Dialog, {left, y, right, y + kRowHeight - 4},
               "New table " + std::to_string(new_table) + "  limit " + STRINGMONEY(new_limit), "N");
  }
  // A full house offers nothing: the sorry box follows.
  if (rows > static_cast<int>(tables.size()) ||
      std::any_of(tables.begin(), tables.end(), [](const FloorTable& t) { return t.key != 0; })) {
    write_at(scene, {left, box.y1 - kRowHeight + 4}, right, "or press its key; any other key: no",
             kWhite);
  }
  scene.end_of_scene().send();
}

}  // namespace screens
