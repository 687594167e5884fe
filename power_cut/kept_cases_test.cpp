// The crash images that once showed a fault, each with the states it may
// leave: they pass the whole check now.
#include <gtest/gtest.h>

#include <filesystem>

#include "keyed/test_dir.h"
#include "power_cut/image_check.h"

namespace power_cut {
namespace {

using KeptCasesTest = keyed::testing::TempDirTest;

TEST_F(KeptCasesTest, EveryKeptImagePassesTheCheck) {
  for (const auto& entry : std::filesystem::directory_iterator(KEPT_CASES)) {
    Files image;
    std::vector<ExpectedSet> expected;
    load_case(entry.path(), image, expected);
    ASSERT_FALSE(expected.empty()) << entry.path();
    EXPECT_EQ(check_image(image, expected, dir_ / "image"), "") << entry.path();
  }
}

}  // namespace
}  // namespace power_cut
