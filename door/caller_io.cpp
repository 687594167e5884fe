#include "door/caller_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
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

// A socket is written with MSG_DONTWAIT. Standard output may be shared
// with the BBS, whose file description must keep blocking: the node writes
// through a description of its own opened on the same terminal or pipe,
// without blocking; where none can be opened, through poll and small
// pieces.
int FdCallerIo::writable_fd() {
  if (socket_) return out_;
  if (out_nonblocking_ < 0) {
    // Only a terminal or a pipe can block; a file opened anew would be
    // written from its start.
    struct stat st {};
    const bool may_block = ::fstat(out_, &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
    const std::string path = "/proc/self/fd/" + std::to_string(out_);
    out_nonblocking_ =
        may_block ? ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    if (out_nonblocking_ < 0) out_nonblocking_ = out_;
  }
  return out_nonblocking_;
}

LineState FdCallerIo::send(std::string_view bytes) {
  constexpr std::size_t kBlockingPiece = 256;
  const int fd = writable_fd();
  const bool may_block = !socket_ && fd == out_;
  const int limit = limit_ ? std::max(limit_(), 0) : kLongestBlockedWriteMs;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit);
  while (!bytes.empty()) {
    const std::size_t piece = may_block ? std::min(bytes.size(), kBlockingPiece) : bytes.size();
    const ssize_t sent = socket_ ? ::send(fd, bytes.data(), piece, MSG_NOSIGNAL | MSG_DONTWAIT)
                                 : ::write(fd, bytes.data(), piece);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      return LineState::Hangup;
    }
    if (stop_signal() != 0) return LineState::Stopped;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return LineState::Blocked;
    pollfd fds[2] = {{fd, POLLOUT, 0}, {stop_signal_fd(), POLLIN, 0}};
    ::poll(fds, fds[1].fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
    if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return LineState::Hangup;
  }
  return LineState::Ok;
}

int FdCallerIo::terminal_rows() const {
  winsize size{};
  if (socket_ || ::ioctl(out_, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_row;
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
