#pragma once
// The empty table picture, drawn afresh: whatever the engine drew on the
// picture before (labels, cards, lines of the round) is gone from the
// caller's screen. What a view remembers having drawn it keeps with the
// number of the picture it drew on, and draws again on a newer one.

#include <cstdint>

namespace game::engine {

// SHOWTABLEA or SHOWTABLER, by display mode.
void show_table_picture();

// The number of the picture on the screen now: 0 before the first.
std::uint32_t table_picture();

}  // namespace game::engine
