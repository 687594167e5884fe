/*
 * Records the first stop signal in a flag and wakes pollers through a pipe, both set up by one
 * install call.
 */
#include "door/stop_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace door {
namespace {

volatile std::sig_atomic_t received = 0;
int wake_pipe[2] = {-1, -1};

void on_stop(int signal) {
  if (received == 0) received = signal;
  // The write may change errno, which the interrupted code may be about to read.
  int saved = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

void install_stop_signals() {
  if (wake_pipe[0] >= 0) return;
  // Non-blocking, so a full pipe makes the handler's write fail instead of hanging the process.
  if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = on_stop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked write returns EINTR and the kit looks
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int stop_signal() { return received; }

int stop_signal_fd() { return wake_pipe[0]; }

}  // namespace door
