/*
 * Each case runs in a child process, so Halt ends only the child, and its standard error shows the
 * order in which the procedures ran.
 */
#include "base/halt.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void say_first() { std::fputs("first;", stderr); }
void say_second() { std::fputs("second;", stderr); }
void halt_again() {
  std::fputs("inner;", stderr);
  base::Halt(9);
}

TEST(HaltTest, RunsExitProceduresLastInstalledFirstAndEndsWithTheCode) {
  EXPECT_EXIT(
      {
        base::install_exit_proc(say_first);
        base::install_exit_proc(say_second);
        base::Halt(3);
      },
      testing::ExitedWithCode(3), "^second;first;$");
}

TEST(HaltTest, HaltInsideAProcedureRunsOnlyTheRemainingOnesOnce) {
  EXPECT_EXIT(
      {
        base::install_exit_proc(say_first);
        base::install_exit_proc(halt_again);
        base::install_exit_proc(say_second);
        base::Halt(0);
      },
      testing::ExitedWithCode(9), "^second;inner;first;$");
}

}  // namespace
