/*
 * Sets and releases byte-range locks through one call that never blocks, try_region, and turns its
 * result into a plain return or the end of the program. LOCKDATABASE polls through wait_for_region
 * and sends an expired wait and a failed call to different fatal reports, while region_locks_work
 * only answers yes or no. Both database calls read sf.SHAREOK afresh, so it must not change
 * between a lock and its unlock, or the region stays held.
 */
#include "keyed/lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

#include "base/console.h"
#include "keyed/data_file.h"
#include "keyed/file_watch.h"
#include "keyed/status.h"

namespace keyed {
namespace {

struct flock region(short type, std::int32_t start, std::int32_t length) {
  // The braces also zero l_pid, which the F_OFD_ commands require.
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  return fl;
}

// One attempt that does not wait: 0 when set, else the system's error
// (EAGAIN or EACCES when another holder overlaps).
int try_region(int fd, short type, std::int32_t start, std::int32_t length) {
  struct flock fl = region(type, start, length);
  FileCall call(fd);
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    // A signal that interrupts the call says nothing about the lock, so only EINTR is tried again
    // here.
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Between two attempts: short at first, for a holder in the middle of one
// step, then longer, so a waiter costs a network volume few round trips.
constexpr std::chrono::microseconds kFirstPause{250};
constexpr std::chrono::microseconds kLongestPause{1000};

[[noreturn]] void lock_failed(const DATAFILE& f, int error) {
  fatal_status(f, 0, dos_error_code(error));
}

}  // namespace

RegionWait wait_for_region(int fd, std::int32_t start, std::int32_t length, int& error) {
  const auto deadline = std::chrono::steady_clock::now() + LOCK_PATIENCE;
  std::chrono::microseconds pause = kFirstPause;
  for (;;) {
    error = try_region(fd, F_WRLCK, start, length);
    if (error == 0) return RegionWait::locked;
    if (error != EAGAIN && error != EACCES) return RegionWait::failed;
    // The deadline is checked after an attempt, so the region is tried at least once and a last
    // time after the final pause.
    if (std::chrono::steady_clock::now() >= deadline) return RegionWait::patience_over;
    std::this_thread::sleep_for(pause);
    // The pauses run 250, 500, 1000, 1000 microseconds and so on.
    pause = std::min(pause * 2, kLongestPause);
  }
}

void region_held_too_long(const std::string& name) {
  base::console_line(name + " stayed locked by another process for " +
                     std::to_string(LOCK_PATIENCE.count() / 1000) +
                     " s: a node stopped inside a step, a host cut off, or another user's lock");
  sf.SFSTATUS = LOCKHELD;
  FATALERROR(name.substr(0, 66), 0);
}

void LOCKDATABASE(DATAFILE& f, std::int32_t& start, std::int32_t& length) {
  if (!sf.SHAREOK) return;
  int error = 0;
  switch (wait_for_region(f.F.fd, start, length, error)) {
    case RegionWait::locked: return;
    // Neither this call nor lock_failed returns, so no case runs into the next. The name is cut at
    // its first NUL, if it has one.
    case RegionWait::patience_over: region_held_too_long(f.F.name.substr(0, f.F.name.find('\0')));
    case RegionWait::failed: lock_failed(f, error);
  }
}

void UNLOCKDATABASE(DATAFILE& f, std::int32_t& start, std::int32_t& length) {
  if (!sf.SHAREOK) return;
  if (int error = try_region(f.F.fd, F_UNLCK, start, length)) lock_failed(f, error);
}

bool region_locks_work(const char* directory) {
  std::string probe = std::string(directory) + "/.lockprobe-XXXXXX";
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::unlink(probe.c_str());
  bool works = try_region(fd, F_WRLCK, 0, 1) == 0 && try_region(fd, F_UNLCK, 0, 1) == 0;
  ::close(fd);
  return works;
}

}  // namespace keyed
