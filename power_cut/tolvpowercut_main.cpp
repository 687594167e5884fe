// tolvpowercut: checks that a power cut at any moment of a game loses no
// committed change of the shared files (power_cut_run.h).
//
//   tolvpowercut [--seed N] [--commits N] [--images N] [--work DIR] [--keep DIR]
//
// Prints its progress and every failure; with --keep, each failed image is
// kept there with what it should have shown. Exit code: 0 every image
// passed, 1 failures, 2 the command line.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "power_cut/power_cut_run.h"

namespace {

int usage() {
  std::fputs("usage: tolvpowercut [--seed N] [--commits N] [--images N] [--work DIR] [--keep DIR]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  power_cut::RunOptions options;
  options.work = std::filesystem::temp_directory_path() / ("tolvpowercut-" + std::to_string(::getpid()));
  for (int i = 1; i < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    const bool number = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
    if ((flag == "--seed" || flag == "--commits" || flag == "--images") && !number) return usage();
    if (flag == "--seed") {
      options.seed = static_cast<std::uint32_t>(std::stoul(value));
    } else if (flag == "--commits") {
      options.commits = std::stoul(value);
    } else if (flag == "--images") {
      options.images = std::stoul(value);
    } else if (flag == "--work" && !value.empty()) {
      options.work = value;
    } else if (flag == "--keep" && !value.empty()) {
      options.keep = value;
    } else {
      return usage();
    }
  }
  const power_cut::RunFigures f = power_cut::run_power_cuts(options, std::cout);
  std::filesystem::remove_all(options.work);
  std::cout << "commits " << f.commits << ", disk events " << f.events << ", images checked " << f.images
            << " (" << f.moments_enumerated << " moments enumerated whole), failures " << f.failures << '\n';
  return f.failures == 0 ? 0 : 1;
}
