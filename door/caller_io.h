#pragma once
// The line to the caller, whatever carries it: the BBS's standard input and
// output, the telnet socket a DOOR32.SYS hands over, or this node's own
// console in local mode. It moves raw bytes only; telnet commands and
// character sets are the business of the layers above.

#include <functional>
#include <string>
#include <string_view>

namespace door {

enum class LineState {
  Ok,       // bytes moved
  Quiet,    // nothing arrived within the wait
  Hangup,   // the caller is gone: end of input, closed socket, I/O error
  Stopped,  // a stop signal (SIGHUP, SIGTERM) arrived during the wait
  Blocked,  // the caller's side took no more of a write within its limit
};

class CallerIo {
 public:
  virtual ~CallerIo() = default;

  // Sends every byte, or reports why it could not.
  virtual LineState send(std::string_view bytes) = 0;

  // A write waits while the caller's side takes nothing (a terminal that
  // stopped reading) at most as long as `real_ms_left` answers, asked at
  // each write; then it is Blocked. Until this is called,
  // kLongestBlockedWriteMs. Lines that never wait ignore it.
  virtual void limit_writes(std::function<int()> real_ms_left) { (void)real_ms_left; }

  // Waits up to `real_ms` real milliseconds (negative: without limit) for
  // bytes from the caller and appends what arrived to `in`.
  virtual LineState receive(std::string& in, int real_ms) = 0;

  // The rows of the terminal the line itself is, as the system keeps them
  // (a terminal or pseudo-terminal); 0 when it is none.
  virtual int terminal_rows() const { return 0; }
};

// A descriptor pair: standard input and output (the same descriptor twice for
// a socket). The descriptors stay open; the process end closes them.
class FdCallerIo : public CallerIo {
 public:
  FdCallerIo(int in_fd, int out_fd, bool socket) : in_(in_fd), out_(out_fd), socket_(socket) {}
  FdCallerIo(const FdCallerIo&) = delete;
  FdCallerIo& operator=(const FdCallerIo&) = delete;

  void limit_writes(std::function<int()> real_ms_left) override { limit_ = std::move(real_ms_left); }

  LineState send(std::string_view bytes) override;
  LineState receive(std::string& in, int real_ms) override;
  int terminal_rows() const override;

 private:
  // The descriptor writes go to without ever blocking the node.
  int writable_fd();

  int in_;
  int out_;
  bool socket_;
  int out_nonblocking_ = -1;
  std::function<int()> limit_;
};

// How long the caller's side may take nothing of a write before the caller
// counts as gone.
inline constexpr int kLongestBlockedWriteMs = 60'000;

// Scripted keys and captured output, for tests of what is drawn and read.
// When the script is used up a wait with a limit finds nothing, and a wait
// without one finds the caller gone (it would never end otherwise).
class MemoryCallerIo : public CallerIo {
 public:
  explicit MemoryCallerIo(std::string input = {}) : input(std::move(input)) {}

  LineState send(std::string_view bytes) override {
    output.append(bytes);
    ++sends;
    return LineState::Ok;
  }

  LineState receive(std::string& in, int real_ms) override {
    if (input.empty()) return real_ms < 0 ? LineState::Hangup : LineState::Quiet;
    in += input;
    input.clear();
    return LineState::Ok;
  }

  std::string input;   // what the caller will type
  std::string output;  // everything sent so far
  int sends = 0;       // the writes that sent it
};

}  // namespace door
