/*
 * All console text passes through put, which writes to standard error unless that is the caller's
 * line, and to the log file when one is open. The two are independent, so a silenced standard
 * error still leaves the log complete.
 */
#include "base/console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace base {
namespace {

std::FILE* log_file = nullptr;
bool stderr_is_caller_line = false;

// One open file, however many descriptors lead to it: a terminal's device,
// a socket or a pipe has one inode.
bool same_file(int a, int b) {
  struct stat first {}, second {};
  if (::fstat(a, &first) != 0 || ::fstat(b, &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void put(std::string_view text) {
  if (!stderr_is_caller_line) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Flushed at each write so the text is out even if the process ends abruptly afterwards.
    std::fflush(stderr);
  }
  if (log_file != nullptr) {
    std::fwrite(text.data(), 1, text.size(), log_file);
    std::fflush(log_file);
  }
}

}  // namespace

void console_write(std::string_view text) { put(text); }

void console_line(std::string_view text) {
  put(text);
  put("\n");
}

bool console_set_log(const std::string& path) {
  if (log_file != nullptr) {
    std::fclose(log_file);
    log_file = nullptr;
  }
  if (path.empty()) return true;
  // After a failed open log_file is null, and the previous log stays closed.
  log_file = std::fopen(path.c_str(), "a");
  return log_file != nullptr;
}

void console_keep_off(std::initializer_list<int> caller_fds) {
  stderr_is_caller_line = false;
  for (int fd : caller_fds) {
    // Compared once, at this call; if standard error is redirected later, the caller must call
    // again.
    if (same_file(STDERR_FILENO, fd)) stderr_is_caller_line = true;
  }
}

}  // namespace base
