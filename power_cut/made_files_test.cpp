// A commit counts once its journal entry is synced: a power cut right after
// it, when nothing else written has reached the disk, must keep the files
// of the set (made at the node's start) and the commit.
#include <gtest/gtest.h>

#include <filesystem>

#include "keyed/test_dir.h"
#include "power_cut/commit_states.h"
#include "power_cut/crash_image.h"
#include "power_cut/disk_recording.h"
#include "power_cut/image_check.h"
#include "power_cut/workload.h"
#include "store/game_files.h"
#include "store/state.h"

namespace power_cut {
namespace {

using MadeFilesTest = keyed::testing::TempDirTest;

TEST_F(MadeFilesTest, APowerCutAfterTheFirstCommitsKeepsTheFilesAndTheCommits) {
  const std::filesystem::path game = dir_ / "game";
  std::filesystem::create_directories(game / "DATA");
  keyed::sf.SHAREOK = false;
  keyed::sf.durable_commits = true;
  store::state.GAMEFILEPATH = game.string() + "/";
  store::SETFILEPATHS(store::state.GAMEFILEPATH);
  Recording recording;
  {
    DiskRecorder recorder(game);
    open_sets();
    Workload workload(1, 1);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(workload.step(), "");
    recording = recorder.recording();
  }
  close_sets();
  PowerCut cut(recording);
  while (!cut.at_end()) cut.advance();
  const auto expected = expected_sets(set_histories(recording), cut.moment());
  const Files nothing_unsynced = cut.image(std::vector<bool>(cut.choices(), false));
  EXPECT_EQ(nothing_unsynced.size(), 9u);
  EXPECT_EQ(check_image(nothing_unsynced, expected, dir_ / "image"), "");
}

}  // namespace
}  // namespace power_cut
