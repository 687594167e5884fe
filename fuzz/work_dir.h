#pragma once
// A fuzz target's own work directory, for the files its inputs make.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_support {

inline std::filesystem::path& work_dir() {
  static std::filesystem::path dir;
  return dir;
}

// A fresh temporary directory as the current one (the files and any report
// go there), removed at exit.
inline void enter_fresh_dir(const std::string& prefix) {
  std::string dir = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(dir.data()) == nullptr) std::abort();
  work_dir() = dir;
  std::filesystem::current_path(dir);
  std::atexit([] { std::filesystem::remove_all(work_dir()); });
}

}  // namespace fuzz_support
