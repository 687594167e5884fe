#pragma once
// The empty table, the picture every RIP screen stands on. Drawing it resets
// the terminal's windows and deletes every mouse field (the title's own
// button among them), so a question drawn on it stands alone.

#include "screens/rip/scene.h"

namespace screens::rip {

void draw_empty_table(Scene& scene);

}  // namespace screens::rip
