#pragma once
// The bytes that turn one terminal screen into another: only the cells that
// look different are written, the cursor moved and the colours changed the
// shortest way (a cursor position, a move forward, CR LF, or rewriting the
// few unchanged cells between two changes), and the screen is cleared first
// when that is shorter. Only sequences the game's own screens send are used,
// and clears only in black, so every ANSI terminal that shows the game's
// full drawing shows the difference the same, whether or not it draws
// the glyphs below 0x20 (nothing is drawn relative to one).

#include <string>

#include "door/charset.h"
#include "door/terminal_model.h"

namespace door {

// Returns the bytes (CP437; `charset` is what the line sends, for the
// lengths) and brings `shown` to what the terminal then shows: the cells of
// `target` and its cursor when that is known. With `exact` the pen and a
// partly known cursor (after column 80, after a clear) become the target's
// too, so that bytes the model does not know may follow.
// REQUIRES: shown.cells_known, target.known().
std::string screen_diff(TerminalState& shown, const TerminalState& target, Charset charset, bool exact);

}  // namespace door
