#pragma once
// The check of one crash image, in a process of its own, as a new node
// finds the files after the power cut:
//   1. the three sets opened (each journal replayed);
//   2. each set's data file and index byte for byte one of the states the
//      cut may leave (commit_states.h): every record as after one whole
//      commit, no newer than the commit's journal sync allows;
//   3. tolvcheck's check of every set finds it sound;
//   4. the game goes on: further steps of a workload succeed, and the sets
//      are sound after them.

#include <filesystem>
#include <string>
#include <vector>

#include "power_cut/commit_states.h"
#include "power_cut/disk_recording.h"

namespace power_cut {

struct ExpectedSet {
  std::string data_path, index_path;
  std::vector<SetState> states;  // any one of them
};

// Empties `dir`, puts `image` there and checks it; empty when it passes,
// else what failed.
std::string check_image(const Files& image, const std::vector<ExpectedSet>& expected,
                        const std::filesystem::path& dir);

// The sets a cut at `moment` may leave, from the recording's histories.
std::vector<ExpectedSet> expected_sets(
    const std::vector<std::pair<std::string, SetHistory>>& histories, std::size_t moment);

// An image and what it should show kept in a directory, as a test keeps the
// one that showed a fault: the files under files/ (trailing zero bytes cut
// off, their lengths in LENGTHS), the possible states under expected/.
void save_case(const std::filesystem::path& dir, const Files& image,
               const std::vector<ExpectedSet>& expected, const std::string& why);
void load_case(const std::filesystem::path& dir, Files& image, std::vector<ExpectedSet>& expected);

}  // namespace power_cut
