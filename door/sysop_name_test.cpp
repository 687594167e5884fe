#include "door/sysop_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name a caller gives against TOLV.CTL's SysopName, as the game's
// sign-in and the telnet launcher both decide it.
TEST(SysopNameTest, ACallerIsTheSysopByOneRule) {
  struct Case {
    const char* sysop_line;  // SysopName's value as written in TOLV.CTL
    const char* typed;       // the caller's name as a drop file or launcher gives it
    bool sysop;
  };
  const Case cases[] = {
      {"Jane Doe", "Jane Doe", true},
      {"Jane Doe", "jane DOE", true},
      {"Jane  Doe", "Jane Doe", true},     // two blanks in TOLV.CTL
      {"Jane\tDoe", "Jane Doe", true},     // a tab in TOLV.CTL
      {"Jane Doe", "Jane  Doe", true},     // two blanks typed
      {"Jane Doe", "  Jane Doe  ", true},  // blanks around
      {"Jane Doe", "Jane\x01 Doe", true},  // a control byte a writer added
      {"Jane van Doe", "Jane van Doe", true},
      {"Jane van  Doe", "Jane van Doe", false},  // inside the last name blanks count
      {"Jane Doe", "Jane Do", false},
      {"Jane Doe", "Jane", false},
      {"Jane", "Jane", true},
      {"Jane", "Jane Doe", false},
      {"Jane Doe", "JaneDoe", false},
  };
  for (const Case& c : cases) {
    const door::ControlParse ctl =
        door::parse_control_file("BBSName B\nSysopName " + std::string(c.sysop_line) + "\n", "TOLV.CTL");
    ASSERT_TRUE(ctl.ok) << ctl.error;
    EXPECT_EQ(door::same_person(door::caller_name(c.typed), door::sysop_name(ctl.settings)), c.sysop)
        << "SysopName \"" << c.sysop_line << "\", typed \"" << c.typed << "\"";
  }
}

// The name a player record is filed under, which the sign-in and the sysop's
// search by name both look for.
TEST(SysopNameTest, APlayerIsFiledUnderTheNameAsTheSignInKeepsIt) {
  struct Case {
    const char* given;
    const char* filed;
  };
  const Case cases[] = {
      {"Sam Sample", "SAM SAMPLE"},
      {"  sam \t Sample  ", "SAM SAMPLE"},
      {"Jane van  Doe", "JANE VAN  DOE"},
      {"Cher", "CHER "},
      {"Bartholomew Fitzgerald-Montgomery", "BARTHOLOMEW FITZGERALD-MONTGOM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(door::player_name(door::caller_name(c.given)), c.filed) << c.given;
  }
}

}  // namespace
