#include "door/caller_io.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "door/stop_signals.h"

namespace door {
namespace {

void drain_wake_pipe(int fd) {
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

LineState FdCallerIo::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = socket_ ? ::send(out_, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                           : ::write(out_, bytes.data(), bytes.size());
    if (sent < 0) {
      if (errno == EINTR) {
        if (stop_signal() != 0) return LineState::Stopped;
        continue;
      }
      return LineState::Hangup;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return LineState::Ok;
}

LineState FdCallerIo::receive(std::string& in, int real_ms) {
  pollfd fds[2] = {{in_, POLLIN, 0}, {stop_signal_fd(), POLLIN, 0}};
  int ready = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, real_ms < 0 ? -1 : real_ms);
  if (stop_signal() != 0) {
    if (fds[1].fd >= 0) drain_wake_pipe(fds[1].fd);
    return LineState::Stopped;
  }
  if (ready < 0) return errno == EINTR ? LineState::Quiet : LineState::Hangup;
  if (ready == 0) return LineState::Quiet;
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return LineState::Quiet;
  char buffer[512];
  ssize_t got = ::read(in_, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return LineState::Quiet;
  if (got <= 0) return LineState::Hangup;
  in.append(buffer, static_cast<std::size_t>(got));
  return LineState::Ok;
}

}  // namespace door
