#pragma once
// SIGHUP (the caller's terminal hung up) and SIGTERM (the BBS or the sysop
// ends the node) only set a flag; the door kit's waits notice it and end the
// visit from ordinary code, so the exit procedures never run inside a signal
// handler. The handler also writes a byte to a pipe that every wait polls, so
// a signal that lands just before a wait still wakes it.

namespace door {

// Installs the handlers (once; later calls do nothing) and ignores SIGPIPE,
// so a write to a vanished caller fails with an error instead of killing
// the node.
void install_stop_signals();

// The first stop signal received (SIGHUP or SIGTERM), or 0.
int stop_signal();

// The read end of the wake-up pipe, for poll(); -1 before installation.
int stop_signal_fd();

}  // namespace door
