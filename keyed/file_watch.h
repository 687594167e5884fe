#pragma once
// A file call that does not come back (a network volume whose server is cut
// off) leaves the node's one thread stuck in the kernel, where nothing of its
// own can tell the caller or end the visit; and a signal sent to cut the call
// short can hang a FUSE client, and every process of its host on the volume,
// for good. So a watcher thread looks at the call in progress: once it has
// lasted `notice`, the caller is told the game's files cannot be reached;
// once it has lasted `limit`, the watcher writes the fatal report
// (FILESTALLED, naming the file), a console line and the caller's last line,
// and the process ends the moment the call comes back (the network back, or
// the client's own time-out), before it acts on the answer; the exit
// procedures would need the files. It is not ended while the call is in
// flight: ending a process interrupts its call as a signal does (and it
// could not end before the call came back anyway).
// The seat is freed by the other nodes, as any ended node's is.
//
// The watcher never touches what the stuck thread owns: it reaches the
// caller only through base::tell_caller_from_any_thread.

#include <chrono>

namespace keyed {

// Marks the file call on `fd` that the calling thread makes while it lives.
// Calls do not nest.
class FileCall {
 public:
  explicit FileCall(int fd);
  ~FileCall();
  FileCall(const FileCall&) = delete;
  FileCall& operator=(const FileCall&) = delete;
};

// Starts the watcher (once per process; later calls change nothing).
// REQUIRES: notice < limit.
void watch_file_calls(std::chrono::milliseconds notice, std::chrono::milliseconds limit);

}  // namespace keyed
