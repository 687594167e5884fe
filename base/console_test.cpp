#include "base/console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace base {
namespace {

// Standard error on a pipe of the test's own for the test's length.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe2(pipe_, O_NONBLOCK), 0);
    saved_ = ::dup(STDERR_FILENO);
    ASSERT_EQ(::dup2(pipe_[1], STDERR_FILENO), STDERR_FILENO);
  }
  void TearDown() override {
    console_keep_off({});
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
  std::string written() {
    char buffer[256];
    const ssize_t n = ::read(pipe_[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }

  int pipe_[2] = {-1, -1};
  int saved_ = -1;
};

TEST_F(ConsoleTest, StandardErrorIsSkippedWhileItIsTheCallersLine) {
  const int other = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(other, 0);
  console_line("Share.exe detected");
  EXPECT_EQ(written(), "Share.exe detected\n");
  console_keep_off({other});  // another file: standard error is the sysop's console
  console_line("Share.exe detected");
  EXPECT_EQ(written(), "Share.exe detected\n");
  console_keep_off({other, pipe_[1]});  // the caller's line: nothing
  console_line("Share.exe detected");
  EXPECT_EQ(written(), "");
  console_keep_off({pipe_[0]});  // the pipe's other end is the same pipe
  console_write("Carrier");
  EXPECT_EQ(written(), "");
  console_keep_off({});
  console_write("Carrier");
  EXPECT_EQ(written(), "Carrier");
  ::close(other);
}

}  // namespace
}  // namespace base
