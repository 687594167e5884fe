#pragma once
// A power-cut run: a workload recorded on fresh files, then crash images
// at every moment of the recording checked one by one (image_check.h).
// Where a moment leaves few images they are all checked; else a sample:
// nothing of the unsynced changes kept, all of them, a prefix, and random
// subsets. What the moments with few images leave over of the run's goes
// to those with many.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace power_cut {

struct RunOptions {
  std::uint32_t seed = 1;
  std::size_t commits = 1000;   // journal entries synced, at least
  std::size_t images = 100000;  // images checked, about
  std::filesystem::path work;   // the recording and the images are made here
  std::filesystem::path keep;   // failed images are kept here (empty: not kept)
};

struct RunFigures {
  std::size_t commits = 0;
  std::size_t events = 0;
  std::size_t images = 0;
  std::size_t moments_enumerated = 0;  // moments whose every image was checked
  std::size_t failures = 0;
};

// Progress and failures go to `log`.
RunFigures run_power_cuts(const RunOptions& options, std::ostream& log);

}  // namespace power_cut
