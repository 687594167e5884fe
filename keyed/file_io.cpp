#include "keyed/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "keyed/file_watch.h"
#include "keyed/status.h"

namespace keyed {
namespace {

struct WriteFault {
  long writes_left = 0;  // 0 = disarmed
  bool torn = false;
};

WriteFault fault;
DiskObserver* observer = nullptr;

std::uint16_t write_all(int fd, const unsigned char* p, std::size_t length, off_t at) {
  std::size_t put = 0;
  while (put < length) {
    ssize_t w;
    {
      FileCall call(fd);
      w = ::pwrite(fd, p + put, length - put, at + static_cast<off_t>(put));
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == ENOSPC) sf.disk_full = true;
    if (w <= 0) return w < 0 && errno != ENOSPC ? dos_error_code(errno) : SHORTWRITE;
    put += static_cast<std::size_t>(w);
  }
  return 0;
}

void die_if_due(int fd, const unsigned char* p, std::size_t length, off_t at) {
  if (fault.writes_left == 0 || --fault.writes_left > 0) return;
  if (fault.torn) write_all(fd, p, length / 2, at);
  ::kill(::getpid(), SIGKILL);
}

}  // namespace

std::uint16_t read_prefix(int fd, void* out, std::size_t length, off_t at, std::size_t& got) {
  auto* p = static_cast<unsigned char*>(out);
  got = 0;
  while (got < length) {
    ssize_t r;
    {
      FileCall call(fd);
      r = ::pread(fd, p + got, length - got, at + static_cast<off_t>(got));
    }
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return dos_error_code(errno);
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return 0;
}

std::uint16_t read_at(int fd, void* out, std::size_t length, off_t at) {
  std::size_t got = 0;
  const std::uint16_t status = read_prefix(fd, out, length, at, got);
  return status != 0 ? status : got < length ? SHORTREAD : 0;
}

// A network file system's client may keep a file it made in its host's
// cache: GlusterFS's FUSE client serves every descriptor opened on that
// host while the making one is open from the host's own copy, so those
// nodes read their own last writes instead of another host's. So the
// descriptor that makes a file is closed at once, and the file opened again
// as an existing one.
//
// A link planted where a game file goes would have the node write wherever
// it points: no open follows one (ELOOP), and a file is made only where no
// name is (O_EXCL), so a dangling link is not made through either.
int open_file(const std::string& name, int flags) {
  flags |= O_CLOEXEC | O_NOFOLLOW;
  const int existing = flags & ~O_CREAT;
  for (;;) {
    const int fd = ::open(name.c_str(), existing);
    if (fd >= 0 || errno != ENOENT || (flags & O_CREAT) == 0) {
      if (fd >= 0 && observer != nullptr && (flags & O_TRUNC) != 0) observer->truncated(name);
      return fd;
    }
    const int made = ::open(name.c_str(), flags | O_EXCL, 0600);
    if (made < 0 && errno == EEXIST) continue;  // another process made it meanwhile
    if (made < 0) return -1;
    // The umask would take the group's access that the BBS's other users
    // (its nodes run as several users of one group) need.
    const int changed = ::fchmod(made, static_cast<mode_t>(sf.file_mode));
    const int error = errno;
    ::close(made);
    if (changed != 0) {
      errno = error;
      return -1;
    }
    if (observer != nullptr) observer->created(name);
    return ::open(name.c_str(), existing & ~O_TRUNC);
  }
}

std::uint16_t write_at(int fd, const void* in, std::size_t length, off_t at) {
  const auto* p = static_cast<const unsigned char*>(in);
  die_if_due(fd, p, length, at);
  const std::uint16_t status = write_all(fd, p, length, at);
  if (observer != nullptr && status == 0) observer->written(fd, p, length, at);
  return status;
}

std::uint16_t sync_file(int fd) {
  if (!sf.durable_commits) return 0;
  FileCall call(fd);
  if (::fdatasync(fd) != 0) return dos_error_code(errno);
  if (observer != nullptr) observer->synced(fd);
  return 0;
}

std::uint16_t sync_directory(const std::string& path) {
  if (!sf.durable_commits) return 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return dos_error_code(errno);
  FileCall call(fd);
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (synced != 0) return dos_error_code(error);
  if (observer != nullptr) observer->directory_synced(path);
  return 0;
}

void observe_disk(DiskObserver* o) { observer = o; }

void kill_at_write(long n, bool torn) { fault = WriteFault{n, torn}; }

}  // namespace keyed
