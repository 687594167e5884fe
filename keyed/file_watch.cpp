/*
 * Bounds how long a file call may go unanswered, by a handshake between the calling thread and a
 * detached polling thread. FileCall publishes the descriptor and start time in shared atomics, and
 * the poller measures the call's age against two limits. Whichever side swaps call_began first,
 * the destructor to 0 or the poller to kGivenUp, settles whether the process goes on or exits.
 */
#include "keyed/file_watch.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "base/caller_notice.h"
#include "base/console.h"
#include "keyed/status.h"

namespace keyed {
namespace {

using Clock = std::chrono::steady_clock;

// When the call in progress began (Clock ticks; 0 = none, kGivenUp = the
// watcher gave up on it) and its file.
constexpr std::int64_t kGivenUp = -1;
std::atomic<std::int64_t> call_began{0};
std::atomic<int> call_fd{-1};
std::atomic<bool> watching{false};
std::atomic<bool> reported{false};  // the give-up's report, console line and caller's line are out

std::int64_t now_ticks() { return Clock::now().time_since_epoch().count(); }

std::string path_of(int fd) {
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink adds no terminating zero, so the string is built from the returned length; a failure
  // gives an empty name.
  const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

void give_up(int fd, std::chrono::milliseconds limit) {
  std::string name = path_of(fd);
  if (name.size() > 66) name.resize(66);
  sf.SFSTATUS = FILESTALLED;
  base::console_line("A call on " + name + " has not come back for " +
                     std::to_string(limit.count() / 1000) +
                     " s: the game's files cannot be reached (a network volume cut off?)");
  WRITEREPORT(name, 0, ": Run Ramvel without the /E- option for debugging info.");
  base::tell_caller_from_any_thread("(*** The game's files cannot be reached; returning to BBS ***)");
  // Comes last: ~FileCall exits the process once it sees this, which would cut off output still to
  // come.
  reported.store(true);
}

void watch(std::chrono::milliseconds notice, std::chrono::milliseconds limit) {
  const auto look_every = std::chrono::milliseconds(100);
  std::int64_t told_of = 0;  // the call the caller was told about
  for (;;) {
    std::this_thread::sleep_for(look_every);
    const std::int64_t began = call_began.load();
    if (began == 0) continue;
    const auto lasted = Clock::duration(now_ticks() - began);
    std::int64_t still = began;
    // The swap fails if the call came back after the load above, because its destructor has then
    // stored 0.
    if (lasted >= limit && call_began.compare_exchange_strong(still, kGivenUp)) {
      give_up(call_fd.load(), limit);
      return;
    }
    // The start time identifies the call, so one long call is announced once and a later one anew.
    if (lasted >= notice && told_of != began) {
      told_of = began;
      base::tell_caller_from_any_thread(
          "(*** The game's files cannot be reached just now; please wait ***)");
    }
  }
}

}  // namespace

FileCall::FileCall(int fd) {
  if (!watching.load(std::memory_order_relaxed)) return;
  // The descriptor goes first, so a watcher that sees the new start time also finds its file.
  call_fd.store(fd);
  call_began.store(now_ticks());
}

FileCall::~FileCall() {
  if (!watching.load(std::memory_order_relaxed) || call_began.exchange(0) != kGivenUp) return;
  while (!reported.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::_exit(0);
}

void watch_file_calls(std::chrono::milliseconds notice, std::chrono::milliseconds limit) {
  if (watching.exchange(true)) return;
  std::thread(watch, notice, limit).detach();
}

}  // namespace keyed
