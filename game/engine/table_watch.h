#pragma once
// Noticing between beats that another node changed the table: a node that
// looked only at its beats showed another seat's move seconds late and
// moved a phase on only when some node's beat came round. A look is one
// small read of the table journal where this node's last step ended (the
// next commit overwrites its end mark there), without the lock, at most
// every twentieth of a second of real time (another seat's move is on the
// screen within a tenth): cheap on a network volume, where nothing else
// (no inotify) would tell of another host's writes.

#include <chrono>
#include <cstdint>

namespace game::engine {

class TableWatch {
 public:
  // True when the table file has changed since the last `seen`, looking at
  // most once a look interval; false between looks.
  bool changed();
  // What the table file holds now counts as seen (after a beat, so that the
  // beat's own changes do not call for another).
  void seen();
  // Real milliseconds until the next look is allowed (0: now).
  int ms_to_next_look() const;

 private:
  std::uint64_t seen_ = 0;
  std::chrono::steady_clock::time_point next_look_{};
};

}  // namespace game::engine
