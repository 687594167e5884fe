/*
 * Runs the opening routines against a caller held in memory and compares the bytes they send. The
 * strict RIP reader goes over the same output, so a malformed command fails even where the
 * expected text is found. Each case starts a new caller before it calls the routine.
 */
#include <gtest/gtest.h>

#include "screens/opening_screens.h"
#include "screens/opening_test_support.h"
#include "screens/rip/opening_query.h"
#include "screens/rip/rip_check.h"
#include "screens/unit_state.h"

namespace screens {
namespace {

// Both routines write to one output, so the ending checked is the one SHOWCONTINUER leaves.
TEST(RipOpeningTest, CopyrightAndContinuerAreValidRipEndingTheScene) {
  ASSERT_TRUE(testing::load_opening_resources());
  door::MemoryCallerIo& io = testing::start_caller(door::kGraphicsRip);
  SHOWCOPYRIGHT();
  SHOWCONTINUER();
  EXPECT_EQ(rip::check::parse(io.output).faults, std::vector<std::string>{});
  EXPECT_TRUE(io.output.ends_with("\r\n!|#|#|#\r\n")) << "the scene ends";
  EXPECT_NE(io.output.find("<>^M"), std::string::npos) << "the button sends Enter";
}

TEST(RipOpeningTest, TheBbsNameStandsCentredInTheCopyrightBox) {
  ASSERT_TRUE(testing::load_opening_resources());
  const std::pair<std::string, std::string> names[] = {
      {"Lucky 7", "!|c0A|@8452Lucky 7\r\n"},            // x 292, y 182
      {"A|B", "!|c0A|@8K52A\\|B\r\n"},                  // escaped; x 308
      {"", ""},
  };
  // Centring counts the name before escaping: "A|B" is 3 glyphs, so x is 320 - 12 = 308, or "8K".
  // The empty name expects nothing after the resource's last line.
  for (const auto& [name, line] : names) {
    door::MemoryCallerIo& io = testing::start_caller(door::kGraphicsRip);
    door::kit.bbs_name = name;
    SHOWCOPYRIGHT();
    EXPECT_TRUE(io.output.ends_with("authors\r\n" + line)) << io.output;
    EXPECT_EQ(rip::check::parse(io.output).faults, std::vector<std::string>{});
  }
}

TEST(QueryRemoteTest, IconsOnlyWhenTheTerminalHoldsTheFaces) {
  const std::pair<std::string, bool> answers[] = {
      {"1\r", true}, {"0\r", false}, {"21\r", false}};
  for (const auto& [answer, icons] : answers) {
    door::MemoryCallerIo& io = testing::start_caller(door::kGraphicsRip, answer + "K");
    // Starts from the opposite value, so the check passes only if QUERYREMOTE sets the flag
    // itself.
    unit.ICONSOK = !icons;
    QUERYREMOTE();
    EXPECT_EQ(unit.ICONSOK, icons) << answer;
    EXPECT_EQ(io.output, icon_query_line() + "\r\n");
    EXPECT_EQ(rip::check::parse(io.output).faults, std::vector<std::string>{});
    EXPECT_EQ(door::wait_key(), door::character_key('K')) << "the key after the answer stays for the caller";
  }
}

}  // namespace
}  // namespace screens
