#include "keyed/file_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>
#include <thread>

#include "base/caller_notice.h"
#include "keyed/test_dir.h"

namespace keyed {
namespace {

using FileWatchTest = testing::TempDirTest;

void caller_on_stderr(std::string_view text) {
  std::fprintf(stderr, "[caller:%.*s]", static_cast<int>(text.size()), text.data());
}

// Stands for a call on a volume cut off: it comes back only with the
// network, long after the node gave up on it.
void call_back_at_the_mend(int fd) {
  FileCall call(fd);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  std::fputs("[came back]", stderr);
}

// The node is not ended while the call is in flight (that would interrupt
// it), but it never acts on the call's answer.
TEST_F(FileWatchTest, ACallThatDoesNotComeBackIsToldToTheCallerThenEndsTheNodeWithItsReport) {
  const std::string file = path("Jack1.dat");
  EXPECT_EXIT(
      {
        base::set_caller_notice_from_any_thread(caller_on_stderr);
        watch_file_calls(std::chrono::milliseconds(100), std::chrono::milliseconds(600));
        call_back_at_the_mend(::open(file.c_str(), O_RDWR | O_CREAT, 0600));
        std::fputs("went on", stderr);
        std::exit(7);
      },
      ::testing::ExitedWithCode(0),
      "\\[caller:\\(\\*\\*\\* The game's files cannot be reached just now; please wait \\*\\*\\*\\)\\]"
      ".*A call on .*Jack1.dat has not come back .*"
      "\\[caller:\\(\\*\\*\\* The game's files cannot be reached; returning to BBS \\*\\*\\*\\)\\]\\[came back\\]$");
  const std::string report = slurp("SEFARO.ERR");
  EXPECT_NE(report.find("Error 1009: "), std::string::npos) << report;
  EXPECT_NE(report.find("File: " + file.substr(0, 66)), std::string::npos) << report;
}

// A slow call (a loaded disk's sync) that comes back before the patience is
// over ends nothing.
TEST_F(FileWatchTest, ACallThatComesBackInTimeEndsNothing) {
  EXPECT_EXIT(
      {
        base::set_caller_notice_from_any_thread(caller_on_stderr);
        watch_file_calls(std::chrono::milliseconds(100), std::chrono::seconds(30));
        {
          FileCall call(0);
          std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        std::fputs("went on", stderr);
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "went on$");
}

}  // namespace
}  // namespace keyed
