#pragma once
// Work that the waits for the caller's keys do while they wait, for a
// program that must keep going while its caller reads a page or makes a
// choice (the game's table beats on while the help is on the screen). The
// work runs between the waits' polls, never inside itself; `quiet` work
// sends nothing to the caller (what it would draw is gone; the program
// draws the screen afresh after the wait).

#include <functional>

namespace door {

class IdleWork {
 public:
  IdleWork(std::function<void()> work, bool quiet);
  ~IdleWork();
  IdleWork(const IdleWork&) = delete;
  IdleWork& operator=(const IdleWork&) = delete;

 private:
  std::function<void()> previous_;
  bool previous_quiet_;
};

// Runs the installed work, if any and not already running. The key waits
// call it; so may any other loop that waits for the caller.
void run_idle_work();

// True while quiet work runs: the caller's line takes no output.
bool output_held();

// How long a wait for a key may block between two runs of installed work.
constexpr int kIdleWorkEveryMs = 100;

bool idle_work_installed();

}  // namespace door
