#pragma once
// A fresh game directory (with its DATA folder) that a test runs in, the
// three sets opened on it, and the full check of all three afterwards.

#include <gtest/gtest.h>

#include <filesystem>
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

  // Every set passes the full check of data file and index.
  static void expect_sound() {
    for (FileSet* set : {&state.GAME, &state.PLAYER, &state.CHAT}) {
      EXPECT_EQ(check_set(*set), std::vector<std::string>{}) << set->FILENM;
    }
  }
};

}  // namespace store::testing
