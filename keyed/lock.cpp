#include "keyed/lock.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/console.h"
#include "keyed/data_file.h"
#include "keyed/status.h"

namespace keyed {
namespace {

struct flock region(short type, std::int32_t start, std::int32_t length) {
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
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

void on_patience_signal(int) {}

// Interrupts a blocking lock call once LOCK_PATIENCE has passed. After the
// first signal it repeats every few milliseconds: a signal that arrives just
// before the call starts to wait would otherwise be lost and the wait be
// endless. A timer belongs to the process that made it, so each wait makes
// its own (forked nodes included).
class PatienceTimer {
 public:
  PatienceTimer() {
    struct sigaction action {};
    action.sa_handler = on_patience_signal;  // no SA_RESTART: the wait must return
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGRTMIN, &action, nullptr);
    struct sigevent event {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    armed_ = ::timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    ::clock_gettime(CLOCK_MONOTONIC, &deadline_);
    const auto patience = std::chrono::duration_cast<std::chrono::nanoseconds>(LOCK_PATIENCE);
    deadline_.tv_sec += static_cast<time_t>(patience.count() / 1'000'000'000);
    deadline_.tv_nsec += static_cast<long>(patience.count() % 1'000'000'000);
    if (deadline_.tv_nsec >= 1'000'000'000) {
      deadline_.tv_sec += 1;
      deadline_.tv_nsec -= 1'000'000'000;
    }
    struct itimerspec when {};
    when.it_value = deadline_;
    when.it_interval.tv_nsec = 5'000'000;
    if (armed_) armed_ = ::timer_settime(timer_, TIMER_ABSTIME, &when, nullptr) == 0;
  }
  ~PatienceTimer() {
    if (armed_) ::timer_delete(timer_);
  }
  PatienceTimer(const PatienceTimer&) = delete;
  PatienceTimer& operator=(const PatienceTimer&) = delete;

  // False when no timer could be set: the caller may not wait unbounded.
  bool armed() const { return armed_; }

  bool over() const {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec > deadline_.tv_sec ||
           (now.tv_sec == deadline_.tv_sec && now.tv_nsec >= deadline_.tv_nsec);
  }

 private:
  timer_t timer_{};
  struct timespec deadline_ {};
  bool armed_ = false;
};

enum class Waited { locked, patience_over, failed };

// Waits in the kernel: the holder's release (on a network volume: the
// server's grant) wakes the waiter at once, and the wait costs no call per
// millisecond as polling does. `error` gets the system's code on failure.
Waited wait_for_region(int fd, std::int32_t start, std::int32_t length, int& error) {
  PatienceTimer timer;
  if (!timer.armed()) {
    error = errno;
    return Waited::failed;
  }
  struct flock fl = region(F_WRLCK, start, length);
  while (::fcntl(fd, F_OFD_SETLKW, &fl) != 0) {
    if (errno != EINTR) {
      error = errno;
      return Waited::failed;
    }
    if (timer.over()) return Waited::patience_over;
  }
  return Waited::locked;
}

[[noreturn]] void lock_failed(const DATAFILE& f, int error) {
  fatal_status(f, 0, dos_error_code(error));
}

// Going on would change the file unlocked, and waiting on would keep the
// caller at a table that does not move: the node ends, telling the sysop
// which file was held and the likely cause.
[[noreturn]] void patience_over(const DATAFILE& f) {
  base::console_line(f.F.name + " stayed locked by another process for " +
                     std::to_string(LOCK_PATIENCE.count() / 1000) +
                     " s: a node stopped inside a step, a host cut off, or another user's lock");
  fatal_status(f, 0, LOCKHELD);
}

}  // namespace

void LOCKDATABASE(DATAFILE& f, std::int32_t& start, std::int32_t& length) {
  if (!sf.SHAREOK) return;
  // No attempt that does not wait comes first: on a network volume it is a
  // round trip lost whenever the region is held, while the timer costs only
  // calls that never leave the machine.
  int error = 0;
  const Waited waited = wait_for_region(f.F.fd, start, length, error);
  if (waited == Waited::locked) return;
  // End only once the timer is gone: its signals would cut short the
  // exit procedures' own lock waits.
  if (waited == Waited::patience_over) patience_over(f);
  lock_failed(f, error);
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
