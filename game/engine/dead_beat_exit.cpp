/*
 * Shows the table and then the leave message, each in the form for the display mode, holds them
 * for three seconds and ends the process.
 */
#include "game/engine/dead_beat_exit.h"

#include "base/halt.h"
#include "door/door_driver.h"
#include "game/display_mode.h"
#include "screens/table_screens.h"

namespace game::engine {

void DEAD_BEAT_EXIT() {
  if (rip_mode()) {
    screens::SHOWTABLER();
    screens::LEAVEMESSAGER();
  } else {
    screens::SHOWTABLEA();
    screens::LEAVEMESSAGEA();
  }
  door::pause_ms(3000);
  base::Halt(0);
}

}  // namespace game::engine
