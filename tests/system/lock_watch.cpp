// Test-only, preloaded into a node (LD_PRELOAD): looks at the node's region
// locks of one file, so that a test can tell when the node waits for a
// region another holds, and can keep the node inside a step while it holds
// one (test_hosts.py cuts a host's network at those moments).
//
//   TOLV_LOCK_WATCH=DIR        the directory of the marks below
//   TOLV_LOCK_WATCH_FILE=NAME  the file's name, e.g. Jack1.dat
//
// DIR/waiting is made when a lock of the file is refused. While DIR/hold
// exists, a lock of the file taken makes DIR/held, and the lock call
// returns only once DIR/hold is gone.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string>

namespace {

using Fcntl = int (*)(int, int, ...);

bool is_watched(int fd) {
  const char* name = std::getenv("TOLV_LOCK_WATCH_FILE");
  if (name == nullptr) return false;
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), path, sizeof path);
  if (n <= 0) return false;
  const std::string opened(path, static_cast<std::size_t>(n));
  const std::string tail = std::string("/") + name;
  return opened.size() >= tail.size() &&
         opened.compare(opened.size() - tail.size(), tail.size(), tail) == 0;
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

void make(const std::string& path) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

}  // namespace

extern "C" int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  static const auto real = reinterpret_cast<Fcntl>(::dlsym(RTLD_NEXT, "fcntl"));
  const int result = real(fd, cmd, arg);
  const char* marks = std::getenv("TOLV_LOCK_WATCH");
  if (cmd != F_OFD_SETLK || marks == nullptr ||
      static_cast<const struct flock*>(arg)->l_type != F_WRLCK || !is_watched(fd)) {
    return result;
  }
  const int error = errno;
  const std::string dir(marks);
  if (result != 0 && (error == EAGAIN || error == EACCES)) make(dir + "/waiting");
  if (result == 0 && exists(dir + "/hold")) {
    make(dir + "/held");
    while (exists(dir + "/hold")) ::usleep(20000);
  }
  errno = error;
  return result;
}
