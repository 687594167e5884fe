/*
 * Checks both parameter readers against tables of inputs, and the program path against the running
 * test binary. Each table row is a whole command line, which is joined into `shown` so that a
 * failure names the row.
 */
#include "base/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace base {
namespace {

TEST(CommandLineTest, SwitchesAreFoldedCheckedAndLaterOnesWin) {
  struct Case {
    std::vector<std::string> parameters;
    std::int16_t wait;
    bool ctl_local;
    bool z;
  };
  // Columns are the parameters, then the expected wait, CTLLOCALOK and ZOK. The rows "/W4" and
  // "/W10" lie just outside 5..9. "/W7" followed by "/Wx" gives 5, because a later malformed wait
  // still replaces the earlier one.
  const Case cases[] = {
      {{}, 5, true, false},
      {{"/w7"}, 7, true, false},
      {{"/W7"}, 7, true, false},
      {{"/W  8"}, 8, true, false},
      {{"/W4"}, 5, true, false},
      {{"/W10"}, 5, true, false},
      {{"/W"}, 5, true, false},
      {{"/Wx"}, 5, true, false},
      {{"/W7x"}, 5, true, false},
      {{"W7"}, 5, true, false},
      {{"/W9", "/W6"}, 6, true, false},
      {{"/W7", "/Wx"}, 5, true, false},
      {{"/W3", "/W9"}, 9, true, false},
      {{"/c", "/z"}, 5, false, true},
      {{"/", "-C", "Z", "/D/tmp/door32.sys", "/N3", "/L"}, 5, true, false},
  };
  for (const Case& c : cases) {
    SpecialParms p = GETSPECIALPARM(c.parameters);
    std::string shown;
    for (const auto& s : c.parameters) shown += s + " ";
    EXPECT_EQ(p.COMMANDWAIT, c.wait) << shown;
    EXPECT_EQ(p.CTLLOCALOK, c.ctl_local) << shown;
    EXPECT_EQ(p.ZOK, c.z) << shown;
  }
}

TEST(CommandLineTest, OptionsStartWithADashAndSwitchesAreNone) {
  struct Case {
    std::vector<std::string> parameters;
    bool help;
    std::string unknown;
  };
  // With "-x", "--help", "-y" the help is still found after an unknown option, and only the first
  // unknown one is kept. "/D-h" is no option, since its dash is not the first character.
  const Case cases[] = {
      {{}, false, ""},
      {{"--help"}, true, ""},
      {{"/Z", "-h"}, true, ""},
      {{"-x", "--help", "-y"}, true, "-x"},
      {{"-H"}, false, "-H"},
      {{"/D-h", "/N3", "help"}, false, ""},
  };
  for (const Case& c : cases) {
    const Options options = read_options(c.parameters);
    std::string shown;
    for (const auto& s : c.parameters) shown += s + " ";
    EXPECT_EQ(options.help, c.help) << shown;
    EXPECT_EQ(options.unknown, c.unknown) << shown;
  }
}

TEST(CommandLineTest, FilePathIsTheProgramsDirectoryWithATrailingSlash) {
  const std::string path = GETFILEPATH();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), '/');
  // Holds only while the test binary is called base_tests or a file of that name lies beside it;
  // renaming the target means changing this line.
  EXPECT_TRUE(std::filesystem::exists(path + "base_tests"));
}

}  // namespace
}  // namespace base
