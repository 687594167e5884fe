// The main of every unit test program. The tests read the game clock, and
// deadlines a few seconds from "now" must not cross midnight, whenever the
// tests run: unless the run sets the clock itself, it starts at noon of a
// fixed day and runs at real speed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
  const std::string noon = "1,20260601120000," + std::to_string(std::time(nullptr));
  setenv("TOLV_CLOCK", noon.c_str(), 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
