#pragma once
// The game's exit procedure. Start-up installs it before the door kit starts,
// so on every later end (normal end, ABORT, carrier loss, time limit, a fatal
// storage error) the kit's shutdown runs first and this after it: the
// caller's seat is given back, then the visit's minutes go to the player
// record, then (when the caller sat and the visit ended before its own
// high-score step, e.g. on a hang-up) the bulletin is rebuilt, then the data
// files are closed, so no other node ever sees a seat held by a node that
// has gone. It writes nothing to the caller.

namespace game {

void EXITCASINO();

// Credits the visit's minutes so far to the seated caller's bank; the
// count starts again, so the exit procedure credits only the minutes after.
void credit_visit_minutes();

}  // namespace game
