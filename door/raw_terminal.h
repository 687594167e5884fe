#pragma once
// A terminal on standard input (the local console, or the pseudo-terminal a
// BBS runs the door on) put into raw mode for the visit: keys arrive one at a
// time without echo, Ctrl-C and Ctrl-Z are keys rather than signals, and
// CP437 bytes pass untouched. Output processing stays on, so the console's
// own lines (standard error, same terminal) still start at the left margin.

namespace door {

// Switches `fd` to raw mode when it is a terminal; does nothing otherwise.
void enter_raw_mode(int fd);

// Puts back the mode found by enter_raw_mode; safe to call more than once.
void leave_raw_mode();

}  // namespace door
