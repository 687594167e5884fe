/*
 * Calls WRITETIMELEFT on an in-memory caller line and checks the bytes sent in each graphics mode.
 * The ANSI test replays them into a screen model and reads the text back by position. The RIP test
 * looks at the raw bytes instead.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "screens/ansi/ansi_screen_test_support.h"
#include "screens/table_screens.h"

namespace screens {
namespace {

// Deadline 5000 at time 0 is capped to 999, and deadline 100 at time 130 is raised to 0.
struct Case {
  std::int32_t deadline, now;
  const char* shown;
};

// A deadline set before midnight may lie past 86400; read after midnight,
// the time counts on from 86400 on its scale.
constexpr Case kCases[] = {
    {100, 85, "Time left 15s"},     {100, 130, "Time left 0s"},   {86410, 86405, "Time left 5s"},
    {86410, 86395, "Time left 15s"}, {5000, 0, "Time left 999s"},
};

TEST(TimeLeftTest, AnsiTitleBarShowsTheSecondsLeft) {
  door::MemoryCallerIo& line = test::start_visit(door::kGraphicsAnsi);
  for (const Case& c : kCases) {
    WRITETIMELEFT(c.deadline, c.now);
    test::AnsiScreen screen;
    screen.feed(line.output);
    // Emptied each round, so that the next new screen is fed one case's bytes alone.
    line.output.clear();
    EXPECT_TRUE(screen.faults().empty());
    const auto [column, row] = screen.find(c.shown);
    EXPECT_EQ(row, 1) << c.shown;
    EXPECT_EQ(screen.text(column, row, 19), c.shown + std::string(19 - std::strlen(c.shown), ' '));
  }
}

TEST(TimeLeftTest, RipShowsItWithRipCommandsOnly) {
  door::MemoryCallerIo& line = test::start_visit(door::kGraphicsRip);
  WRITETIMELEFT(100, 85);
  EXPECT_EQ(line.output.rfind("!|", 0), 0u) << line.output;
  EXPECT_NE(line.output.find("Time left 15s\r\n"), std::string::npos) << line.output;
  // An escape byte here would mean that an ANSI sequence was mixed in with the RIP commands.
  EXPECT_EQ(line.output.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace screens
