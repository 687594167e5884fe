/*
 * Runs argument lists through parse_launch_args() and compares all four result fields, so a case
 * also proves that the switches it leaves out keep their defaults.
 */
#include "door/launch_args.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchArgsTest, SwitchesKeepTheCaseOfTheirValues) {
  struct Case {
    std::vector<std::string> args;
    std::string drop_file;
    int node;
    bool local;
    std::string error;
  };
  // Both letter cases appear, while the values must come back unchanged. /N2 then /N5 gives 5, as
  // the later switch wins; /N0 lies below the range and leaves the node at 0.
  const Case cases[] = {
      {{}, "", 0, false, ""},
      {{"/W7", "/C", "/D/bbs/Node3/DOOR32.SYS", "/N3"}, "/bbs/Node3/DOOR32.SYS", 3, false, ""},
      {{"/ddoor.sys", "/n12", "/l"}, "door.sys", 12, true, ""},
      {{"/N2", "/N5"}, "", 5, false, ""},
      {{"D/x", "N3", "L"}, "", 0, false, ""},  // no slash: not ours
      {{"/Local"}, "", 0, false, ""},
      {{"/D"}, "", 0, false, "/D needs the drop file right after it, e.g. /Ddoor32.sys"},
      {{"/Nx"}, "", 0, false, "/N needs a node number from 1 to 9999 right after it, e.g. /N3"},
      {{"/N0"}, "", 0, false, "/N needs a node number from 1 to 9999 right after it, e.g. /N3"},
  };
  for (const Case& c : cases) {
    door::LaunchArgs a = door::parse_launch_args(c.args);
    // front() needs a non-empty list, and the first case has none.
    std::string label = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(a.drop_file, c.drop_file) << label;
    EXPECT_EQ(a.node, c.node) << label;
    EXPECT_EQ(a.local, c.local) << label;
    EXPECT_EQ(a.error, c.error) << label;
  }
}

}  // namespace
