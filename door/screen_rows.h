#pragma once
// Asking an ANSI terminal how many rows it shows: the door moves the cursor
// to the far corner (ESC [ 999 ; 999 H, which every terminal stops at its
// last row and column) and asks for its place (ESC [ 6 n); the terminal
// answers ESC [ row ; column R, which the key decoder reads as a cursor
// report (key_decoder.h). A terminal that does not answer is waited for
// only as long as the caller allows.

#include "door/caller_line.h"

namespace door {

// Sends the query and waits up to `real_ms` for the answer: the rows, or 0
// when none came. Keys typed meanwhile stay to be read. `state` reports a
// lost caller or a stop signal.
int ask_screen_rows(CallerLine& line, int real_ms, LineState& state);

}  // namespace door
