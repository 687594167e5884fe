// Figures of a node waiting for its caller:
//   1. an idle node at the bet prompt, waiting for a key as the play cycle
//      does (a key or the next look at the table, every twentieth of a
//      second), for N seconds: the CPU time it used by its own accounting
//      (getrusage), as a share of one core;
//   2. the echo delay of a key typed into a field entry: from the caller
//      sending the key to its echo arriving back, over a socket line.
// The node runs in a child process on the real door kit; the parent is the
// caller.
//
//   idle_node_bench [idle seconds, default 60] [keys, default 2000]

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/halt.h"
#include "door/door_driver.h"
#include "screens/clock_service.h"
#include "screens/entries.h"

namespace {

constexpr int kCycleWaitMs = 50;  // the longest wait of a pass of the play cycle

double cpu_seconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The child: a node on `fd` with the kit as a BBS would start it.
void start_node(int fd) {
  door::VisitSetup setup;
  setup.settings.graphics = door::ForcedGraphics::Ansi;
  setup.settings.inactivity_minutes = 0;
  setup.caller.comm = door::CommType::Serial;
  setup.time_limited = false;
  door::start_door(setup, std::make_unique<door::FdCallerIo>(fd, fd, false));
}

void idle_node(int fd, int seconds, int report) {
  start_node(fd);
  const double before = cpu_seconds();
  const std::int32_t until = screens::TIMESTAMP() + seconds;
  while (screens::TIMESTAMP() < until) screens::answer_within(kCycleWaitMs);
  const double used = cpu_seconds() - before;
  (void)!::write(report, &used, sizeof used);
  base::Halt(0);
}

void typing_node(int fd) {
  start_node(fd);
  std::string text;
  bool escaped = false, unused = false;
  screens::FRAMEENTRY(30, 10, 5, text, escaped, unused, 1);
  base::Halt(0);
}

// Sends `key` and waits until `echo` comes back; microseconds.
double echo_micros(int fd, char key, char echo) {
  const auto start = std::chrono::steady_clock::now();
  if (::write(fd, &key, 1) != 1) std::exit(1);
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) std::exit(1);
    if (std::find(buffer, buffer + n, echo) != buffer + n) break;
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;

  int line[2], report[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, line) != 0 || ::pipe(report) != 0) return 1;
  std::fflush(nullptr);
  if (::fork() == 0) idle_node(line[1], seconds, report[1]);
  double used = 0;
  if (::read(report[0], &used, sizeof used) != sizeof used) return 1;
  ::wait(nullptr);
  std::printf("idle node at the bet prompt, %d s: CPU %.3f s = %.3f %% of one core (goal <= 0.2 %%)\n",
              seconds, used, 100.0 * used / seconds);

  int typing[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, typing) != 0) return 1;
  std::fflush(nullptr);
  if (::fork() == 0) typing_node(typing[1]);
  ::close(typing[1]);
  std::vector<double> delays;
  for (int i = 0; i < keys; ++i) {
    delays.push_back(echo_micros(typing[0], 'a', 'a'));
    echo_micros(typing[0], '\b', ' ');
    ::usleep(1000);  // a fast typist's pace, never faster than the line
  }
  (void)!::write(typing[0], "\r", 1);
  ::wait(nullptr);
  std::printf("echo delay of a typed key, %d keys: p50 %.3f ms, p99 %.3f ms, max %.3f ms (goal p99 <= 10 ms)\n",
              keys, percentile(delays, 0.50) / 1000, percentile(delays, 0.99) / 1000,
              percentile(delays, 1.0) / 1000);
  return 0;
}
