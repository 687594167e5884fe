/*
 * Writes small resource files to the temporary directory and checks how they load, and which ones
 * are refused.
 */
#include "screens/overlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace screens {
namespace {

std::string write_file(const std::string& name, const std::string& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(OverlayTest, SectionsKeepTheirLinesAndEscapes) {
  const std::string path = write_file(
      "tolv-ovr-test.ovr",
      "comment before any section\n@@TITLE\r\n^[[1;33mBlack\xDB" "jack\r\n\r\n@@HELP\nline ^ one\n"
      "@@\n; a comment of the next file\n");
  ASSERT_TRUE(load_overlay(path));
  // The blank line before @@HELP counts as content and is kept.
  EXPECT_EQ(overlay_lines("TITLE"), (std::vector<std::string>{"\x1b[1;33mBlack\xDBjack", ""}));
  // A ^ without [ after it stays as it is, and the comment after \"@@\" belongs to no section.
  EXPECT_EQ(overlay_lines("HELP"), (std::vector<std::string>{"line ^ one"}));
  ::testing::internal::CaptureStderr();
  // An unknown name gives an empty list and a console line naming it.
  EXPECT_TRUE(overlay_lines("MISSING").empty());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("MISSING"), std::string::npos);
  std::filesystem::remove(path);
}

TEST(OverlayTest, MissingOrSectionlessFilesAreRefused) {
  EXPECT_FALSE(load_overlay("/nonexistent/TOLVANE.OVR"));
  const std::string path = write_file("tolv-ovr-empty.ovr", "no sections here\n");
  EXPECT_FALSE(load_overlay(path));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace screens
