/*
 * Draws the empty table for the display mode and counts each drawing, so that views can notice a
 * newer picture.
 */
#include "game/engine/table_picture.h"

#include "game/display_mode.h"
#include "screens/table_screens.h"

namespace game::engine {
namespace {

std::uint32_t pictures_drawn = 0;

}  // namespace

void show_table_picture() {
  if (rip_mode()) {
    screens::SHOWTABLER();
  } else {
    screens::SHOWTABLEA();
  }
  ++pictures_drawn;
}

std::uint32_t table_picture() { return pictures_drawn; }

}  // namespace game::engine
