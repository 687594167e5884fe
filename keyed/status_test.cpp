/*
 * Exercises the fatal-error path, mostly through death tests. The statement in each EXPECT_EXIT
 * runs in a child process, whose exit code and stderr are matched against a pattern. What the
 * child does to sf or hook_runs does not reach the parent, but the report file it leaves in the
 * temporary directory does, and several tests read it back. The hooks print bracketed markers, so
 * that a pattern can check their order and how often they ran.
 */
#include "keyed/status.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/caller_notice.h"
#include "keyed/data_file.h"
#include "keyed/file_io.h"
#include "keyed/test_dir.h"

namespace keyed {
namespace {

using FatalPathTest = testing::TempDirTest;

// Raised only in death-test children, so each starts from 0 and a second run of the hook would
// print "[hook 2]".
int hook_runs = 0;

void counting_hook() {
  ++hook_runs;
  std::fprintf(stderr, "[hook %d]", hook_runs);
}

// Fails from inside the clean-up: INHANDLER is already true, so this FATALERROR halts before it
// writes a report for "again".
void failing_hook() {
  std::fputs("[hook]", stderr);
  sf.SFSTATUS = 101;
  FATALERROR("again", 1);
}

TEST_F(FatalPathTest, ReportHasTheExactLinesForAReadPastTheEnd) {
  // A fresh process, so the fixed clock setting is the first one read. It
  // runs this test again from the start with a directory of its own, so the
  // first run's directory reaches it through the environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Nearly stopped, so a slow run cannot cross into the next second.
  const std::string origin = "0.001,20261225090503," + std::to_string(std::time(nullptr));
  // Overwrite is 0, so the rerun, which finds the variable set, keeps the first run's directory
  // instead of putting its own there.
  setenv("TOLV_TEST_REPORT_DIR", dir_.c_str(), 0);
  EXPECT_EXIT(
      {
        setenv("TOLV_CLOCK", origin.c_str(), 1);
        std::filesystem::current_path(std::getenv("TOLV_TEST_REPORT_DIR"));
        sf.SFSTATUS = 100;
        FATALERROR("DATA/Player.dat", 57);
      },
      ::testing::ExitedWithCode(0),
      "^100: Run Ramvel without the /E- option for debugging info.$");
  // The time parts are not padded, so the clock setting 20261225090503 appears as 9:5:3
  // 12/25/2026.
  EXPECT_EQ(slurp("SEFARO.ERR"),
            "Sefaro Fatal Error generated at  9:5:3 12/25/2026\r\n"
            "\r\n"
            "Error 100: Run Ramvel without the /E- option for debugging info.\r\n"
            "\r\n"
            "File: DATA/Player.dat\r\n"
            "Record: 57\r\n");
  // As setenv above does not overwrite, a value left behind would win over the new directory if
  // the test were repeated in this process.
  unsetenv("TOLV_TEST_REPORT_DIR");
}

TEST_F(FatalPathTest, AReportWhereALinkStandsReplacesTheLinkNotItsTarget) {
  std::ofstream("victim") << "kept";
  std::filesystem::create_symlink("victim", "SEFARO.ERR");
  sf.SFSTATUS = 100;
  ASSERT_TRUE(WRITEREPORT("DATA/Player.dat", 57, ": x"));
  // The rename must put a regular file where the link stood, and victim must keep its text.
  EXPECT_FALSE(std::filesystem::is_symlink("SEFARO.ERR"));
  EXPECT_NE(slurp("SEFARO.ERR").find("Error 100: x"), std::string::npos);
  EXPECT_EQ(slurp("victim"), "kept");
}

void notice_on_stderr(std::string_view text) {
  // A string_view need not end in a NUL, so its length is passed as the precision.
  std::fprintf(stderr, "[caller:%.*s]", static_cast<int>(text.size()), text.data());
}

TEST_F(FatalPathTest, TheCallerIsToldBeforeTheCleanUpRuns) {
  EXPECT_EXIT(
      {
        base::set_caller_notice(notice_on_stderr);
        sf.SFERRORPROC = counting_hook;
        sf.SFSTATUS = 101;
        FATALERROR("DATA/Jack1.dat", 1);
      },
      ::testing::ExitedWithCode(0),
      "^101: Run Ramvel.*\\[caller:\\(\\*\\*\\* The game's files cannot be used; returning to "
      "BBS \\*\\*\\*\\)\\]\\[hook 1\\]$");
}

TEST_F(FatalPathTest, ReportWithoutAFileNameHasFourLines) {
  sf.SFSTATUS = MEMOVERFLOW;
  ASSERT_TRUE(WRITEREPORT("", 0, ": x"));
  std::string report = slurp("SEFARO.ERR");
  // The first line holds the current time, so the comparison starts at its line end.
  EXPECT_EQ(report.substr(report.find("\r\n")), "\r\n\r\nError 1005: x\r\n\r\n");
}

TEST_F(FatalPathTest, CleanUpHookRunsOnceAndAnErrorInsideItEndsAtOnce) {
  // The part [^\[]* lets no other bracket come before the marker, so an extra hook run would break
  // the match.
  EXPECT_EXIT(
      {
        sf.SFERRORPROC = counting_hook;
        sf.SFSTATUS = 1003;
        FATALERROR("x.dat", 0);
      },
      ::testing::ExitedWithCode(0), "^1003: Run Ramvel[^\\[]*\\[hook 1\\]$");
  EXPECT_EXIT(
      {
        sf.SFERRORPROC = failing_hook;
        sf.SFSTATUS = 100;
        FATALERROR("first.dat", 4);
      },
      ::testing::ExitedWithCode(0), "^100: Run Ramvel[^\\[]*\\[hook\\]$");
  // The name first.dat shows that the nested error did not replace the report.
  EXPECT_NE(slurp("SEFARO.ERR").find("File: first.dat"), std::string::npos);
}

TEST_F(FatalPathTest, UncreatableReportStillShowsTheLineAndRunsTheHook) {
  // A directory under the report's name cannot be replaced by a file, so WRITEREPORT fails and
  // FATALERROR has to carry on regardless.
  std::filesystem::create_directory("SEFARO.ERR");
  EXPECT_EXIT(
      {
        sf.SFERRORPROC = counting_hook;
        sf.SFSTATUS = 5;
        FATALERROR("x.dat", 0);
      },
      ::testing::ExitedWithCode(0), "^5: Run Ramvel.*\\[hook 1\\]$");
}

// A write that finds the disk full says so on the fatal line and in the
// report, whatever its status number.
TEST_F(FatalPathTest, AFullDiskIsNamedOnTheLineAndInTheReport) {
  // Each write to /dev/full fails with ENOSPC. The status becomes 101, not 39, so the disk text
  // depends on sf.disk_full.
  EXPECT_EXIT(
      {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        const char record[14] = {};
        sf.SFSTATUS = write_at(full, record, sizeof record, 0);
        FATALERROR("DATA/Player.dat", 3);
      },
      ::testing::ExitedWithCode(0),
      "^101: Run Ramvel without the /E- option for debugging info. The disk is full.$");
  EXPECT_NE(slurp("SEFARO.ERR").find("Error 101: Run Ramvel without the /E- option for debugging "
                                     "info. The disk is full.\r\n"),
            std::string::npos);
}

TEST_F(FatalPathTest, CheckStatusCutsThePathTo66Characters) {
  DATAFILE f;
  f.F.name = std::string(70, 'a');
  sf.SFSTATUS = 100;
  EXPECT_EXIT(CHECKSTATUS(f, 3), ::testing::ExitedWithCode(0), "^100: ");
  // The line end straight after 66 letters proves the cut, as the full 70 would put another letter
  // there.
  EXPECT_NE(slurp("SEFARO.ERR").find("File: " + std::string(66, 'a') + "\r\n"), std::string::npos);
  // With status 0 the call must return, so it can run in the test process itself.
  sf.SFSTATUS = 0;
  CHECKSTATUS(f, 3);
}

}  // namespace
}  // namespace keyed
