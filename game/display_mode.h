#pragma once
// Which twin of a screen routine to call: the R routine for a RIP caller,
// the A routine otherwise (start-up ends a visit in any other mode).

#include "door/door_driver.h"

namespace game {

inline bool rip_mode() { return door::kit.GRAPHICS == door::kGraphicsRip; }

}  // namespace game
