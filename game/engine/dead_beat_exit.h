#pragma once

namespace game::engine {

// A caller whose bank is empty cannot bet: the leave message, a pause, and
// the end of the visit (the exit procedure gives the seat back).
[[noreturn]] void DEAD_BEAT_EXIT();

}  // namespace game::engine
