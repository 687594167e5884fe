#pragma once
// Asking the caller's terminal whether it speaks RIPscrip: the door sends
// ESC [ ! and a RIP terminal answers "RIPSCRIP" followed by six version
// digits (for example RIPSCRIP015410); other terminals answer nothing, so the
// wait has a time limit. The query is followed by ESC [ 0 m: a terminal that
// reads ESC [ ! as the start of a longer sequence would otherwise swallow the
// first character the game draws.

#include <string_view>

#include "door/caller_line.h"

namespace door {

// True once `typed` holds a complete RIP answer.
bool is_rip_answer(std::string_view typed);

// Sends the query and waits up to `real_ms` for the answer. Keys typed
// meanwhile are dropped. `state` reports a lost caller or a stop signal.
bool terminal_speaks_rip(CallerLine& line, int real_ms, LineState& state);

}  // namespace door
