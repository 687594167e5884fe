#include "base/console.h"

#include <cstdio>

namespace base {
namespace {

std::FILE* log_file = nullptr;

void put(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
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
  log_file = std::fopen(path.c_str(), "a");
  return log_file != nullptr;
}

}  // namespace base
