#pragma once
// Shared by the opening screens' tests: the kit on scripted keys and the
// TOLVANE.OVR the build assembled.

#include <memory>
#include <string>

#include "door/door_driver.h"
#include "screens/overlay.h"

namespace screens::testing {

inline door::MemoryCallerIo& start_caller(std::uint8_t graphics, std::string keys = {}) {
  door::VisitSetup setup;
  setup.settings.inactivity_minutes = 0;
  setup.settings.graphics = graphics == door::kGraphicsRip ? door::ForcedGraphics::Rip
                                                           : door::ForcedGraphics::Ansi;
  setup.time_limited = false;
  setup.settings.screen_diff = false;  // the tests read what each routine writes, as it writes it
  auto io = std::make_unique<door::MemoryCallerIo>(std::move(keys));
  door::MemoryCallerIo& memory = *io;
  door::start_door(setup, std::move(io));
  memory.output.clear();
  return memory;
}

inline bool load_opening_resources() { return load_overlay(TOLV_OVERLAY_PATH); }

}  // namespace screens::testing
