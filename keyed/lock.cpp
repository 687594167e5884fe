#include "keyed/lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/halt.h"
#include "keyed/data_file.h"
#include "keyed/status.h"

namespace keyed {
namespace {

// One attempt that does not wait: 0 when set, else the system's error
// (EAGAIN or EACCES when another holder overlaps).
int try_region(int fd, short type, std::int32_t start, std::int32_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool held_by_another(int error) { return error == EAGAIN || error == EACCES; }

[[noreturn]] void lock_failed(const DATAFILE& f, int error) {
  fatal_status(f, 0, dos_error_code(error));
}

}  // namespace

void LOCKDATABASE(DATAFILE& f, std::int32_t& start, std::int32_t& length) {
  if (!sf.SHAREOK) return;
  for (int attempt = 1;; ++attempt) {
    if (attempt > LOCK_ATTEMPTS) base::Halt(0);
    const int error = try_region(f.F.fd, F_WRLCK, start, length);
    if (error == 0) return;
    if (!held_by_another(error)) lock_failed(f, error);
    // A short pause between attempts keeps a waiting node from spinning a
    // core while the holder finishes its step.
    // (real time: the accelerated test clock must not turn this into a spin).
    ::usleep(1000);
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
