#include "keyed/lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/console.h"
#include "base/halt.h"
#include "keyed/data_file.h"
#include "keyed/status.h"

namespace keyed {
namespace {

constexpr int LOCKVIOLATION = 33;

// One attempt: 0 when set, 33 when another holder overlaps, else the error.
int try_region(int fd, short type, std::int32_t start, std::int32_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return LOCKVIOLATION;
    return dos_error_code(errno);
  }
  return 0;
}

}  // namespace

void LOCKDATABASE(DATAFILE& f, std::int32_t& start, std::int32_t& length) {
  if (!sf.SHAREOK) return;
  for (int attempt = 1;; ++attempt) {
    if (attempt > LOCK_ATTEMPTS) base::Halt(0);
    int result = try_region(f.F.fd, F_WRLCK, start, length);
    if (result == 0) return;
    if (result != LOCKVIOLATION) {
      char field[16];
      std::snprintf(field, sizeof field, "%5d", result);
      base::console_write(field);
      return;
    }
    // A short pause between attempts keeps a waiting node from spinning a
    // core while the holder finishes its step.
    // (real time: the accelerated test clock must not turn this into a spin).
    ::usleep(1000);
  }
}

void UNLOCKDATABASE(DATAFILE& f, std::int32_t& start, std::int32_t& length) {
  if (!sf.SHAREOK) return;
  try_region(f.F.fd, F_UNLCK, start, length);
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
