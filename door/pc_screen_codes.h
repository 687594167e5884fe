#pragma once
// ANSI sequences for the PC text screen's colours and cursor, shared by the
// caller's line and the maintenance utility's local console.

#include <string>

namespace door {

// PC colours: foreground 0..15 (8 and up bright; +16 blinks), background 0..7.
std::string pc_color_sequence(int foreground, int background);

// Column 1..80, line 1..25 as on the PC screen.
std::string goto_sequence(int column, int line);

}  // namespace door
