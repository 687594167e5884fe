/*
 * Shows the help on a cover over the table: open() lays it, and each turn() moves to the next ANSI
 * page or ends the help.
 */
#include "screens/help_pages.h"

#include "door/door_driver.h"
#include "door/terminal_model.h"

namespace screens {
namespace {

bool rip() { return door::kit.GRAPHICS == door::kGraphicsRip; }

}  // namespace

void HelpPages::open() {
  door::lay_cover(1, door::kScreenRows, true);
  const door::OnCover on_cover;
  shown_ = 0;
  if (rip()) {
    show_help_box_r();
    return;
  }
  screens_ = help_screens_a();
  if (!screens_.empty()) show_help_screen_a(screens_.front());
}

bool HelpPages::turn(bool& table_kept) {
  {
    // Its block closes before lift_cover, so drawing on the cover has ended by then.
    const door::OnCover on_cover;
    if (!rip() && ++shown_ < screens_.size()) {
      show_help_screen_a(screens_[shown_]);
      return true;
    }
    if (rip()) take_help_box_away_r();
  }
  table_kept = door::lift_cover();
  return false;
}

}  // namespace screens
