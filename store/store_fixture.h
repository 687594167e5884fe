#pragma once
// A fresh game directory (with its DATA folder) that a test runs in, the
// three sets opened on it, and the full check of all three afterwards.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "keyed/test_dir.h"
#include "store/game_files.h"
#include "store/state.h"
#include "store/store_check.h"

namespace store::testing {

class StoreTest : public keyed::testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    std::filesystem::create_directory(dir_ / "DATA");
    state.GAMEFILEPATH = dir_.string() + "/";
    state.NEWYES = false;
    state.WAITPERIOD = 5;
    SETFILEPATHS(state.GAMEFILEPATH);
    open_all();
  }
  void TearDown() override {
    close_all();
    TempDirTest::TearDown();
  }

  static void open_all() {
    OPENDATABASE1(state.NEWYES);
    OPENDATABASE2(state.NEWYES);
    OPENDATABASE3(state.NEWYES);
  }
  static void close_all() {
    CLEANUP1();
    CLEANUP2();
    CLEANUP3();
  }

  // Runs body(i) for i = 0 .. n-1, each in its own process with its own
  // open files, all released at once: the region lock only means something
  // between processes. Returns the exit codes in order.
  std::vector<int> run_nodes(int n, const std::function<int(int)>& body) {
    close_all();
    int start[2];
    EXPECT_EQ(::pipe(start), 0);
    std::vector<pid_t> pids;
    for (int i = 0; i < n; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(start[1]);
        char c;
        while (::read(start[0], &c, 1) > 0) {
        }
        open_all();
        const int code = body(i);
        close_all();
        ::_exit(code);
      }
      pids.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);  // the start line: every node's read ends now
    std::vector<int> codes;
    for (pid_t pid : pids) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    open_all();
    return codes;
  }

  // Every set passes the full check of data file and index.
  static void expect_sound() {
    for (FileSet* set : {&state.GAME, &state.PLAYER, &state.CHAT}) {
      EXPECT_EQ(check_set(*set), std::vector<std::string>{}) << set->FILENM;
    }
  }
};

}  // namespace store::testing
