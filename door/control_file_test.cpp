#include "door/control_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace std::string_literals;

TEST(ControlFileTest, FullFileWithCommentsAndCrLf) {
  // Mixes what must make no difference: CR LF ends, a blank line, an indented comment, keywords
  // and values in another case.
  const char* text =
      "; Tolvane door configuration\r\n"
      "BBSName      The Lucky Seven BBS\r\n"
      "\r\n"
      "   ; indented comment\r\n"
      "sysopname    Jane van Doe\r\n"
      "DropFile     /bbs/node{node}/Door32.sys\r\n"
      "NodeLog      /bbs/logs/tolvane{node}.log\r\n"
      "Charset      utf8\r\n"
      "Inactivity   0\r\n"
      "Graphics     RIP\r\n"
      "ScreenDiff   no\r\n"
      "Rows         24\r\n"
      "LOCAL        yes";  // no line end at the end
  door::ControlParse r = door::parse_control_file(text, "TOLV.CTL");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.settings.bbs_name, "The Lucky Seven BBS");
  EXPECT_EQ(r.settings.sysop_first_name, "Jane");
  // Only the first word is split off; the rest stays together with its blank.
  EXPECT_EQ(r.settings.sysop_last_name, "van Doe");
  EXPECT_EQ(r.settings.drop_file, "/bbs/node{node}/Door32.sys");
  // The parser leaves {node} in the setting, and the number appears only through with_node.
  EXPECT_EQ(door::with_node(r.settings.node_log, 12), "/bbs/logs/tolvane12.log");
  // The values from here on differ from their defaults, so a line that was ignored would show.
  // Rows 24 is also the lowest accepted.
  EXPECT_EQ(r.settings.charset, door::Charset::Utf8);
  EXPECT_EQ(r.settings.inactivity_minutes, 0);
  EXPECT_EQ(r.settings.graphics, door::ForcedGraphics::Rip);
  EXPECT_TRUE(r.settings.local);
  EXPECT_FALSE(r.settings.screen_diff);
  EXPECT_EQ(r.settings.rows, 24);
}

TEST(ControlFileTest, DefaultsAndLaterLinesOverride) {
  // BBSName shows that the later line wins. Graphics returns from ANSI to Auto, so Auto has to be
  // stored like any other value and not passed over as the default.
  door::ControlParse r = door::parse_control_file(
      "BBSName One\nSysopName Sam\nBBSName Two\nGraphics ANSI\nGraphics Auto\n", "TOLV.CTL");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.settings.bbs_name, "Two");
  EXPECT_EQ(r.settings.sysop_first_name, "Sam");
  EXPECT_EQ(r.settings.sysop_last_name, "");
  EXPECT_EQ(r.settings.charset, door::Charset::Cp437);
  EXPECT_EQ(r.settings.inactivity_minutes, 10);
  EXPECT_EQ(r.settings.graphics, door::ForcedGraphics::Auto);
  EXPECT_FALSE(r.settings.local);
  EXPECT_TRUE(r.settings.screen_diff);
  EXPECT_EQ(r.settings.rows, 25);
  EXPECT_EQ(r.settings.drop_file, "");
}

TEST(ControlFileTest, FileModeIsOctalAndDefaultsToOwnerAndGroup) {
  const std::string good = "BBSName B\nSysopName S\n";
  EXPECT_EQ(door::parse_control_file(good, "TOLV.CTL").settings.file_mode, 0660u);
  // The numbers on the right are octal literals, so "640" must give 0640 and not decimal 640. 0770
  // shows that execute bits for owner and group are allowed.
  for (const auto& [value, mode] : {std::pair{"0600", 0600u}, {"640", 0640u}, {"0770", 0770u}}) {
    door::ControlParse r = door::parse_control_file(good + "FileMode " + value + "\n", "TOLV.CTL");
    ASSERT_TRUE(r.ok) << value << ": " << r.error;
    EXPECT_EQ(r.settings.file_mode, mode) << value;
  }
}

constexpr char kBadMode[] =
    "TOLV.CTL line 3: FileMode must be an octal mode that lets the owner read and write and "
    "other users nothing, as 0660 or 0600";

TEST(ControlFileTest, BadFilesNameTheFault) {
  const std::string good = "BBSName B\nSysopName S\n";
  struct Case {
    std::string text;
    const char* error;
  };
  // The cut-off "SysopNa" is reported as having no value, not as unknown, because the value is
  // checked before the keyword is looked up. "+-5" and the twenty-digit number must be refused and
  // not read as some other number. Rows 23 and 256 lie just outside the range. The case with a
  // zero byte needs its s suffix: without it the text would end after "BBSName B" and fail for
  // want of SysopName.
  const Case cases[] = {
      {"", "TOLV.CTL: BBSName is missing"},
      {"; only a comment\n", "TOLV.CTL: BBSName is missing"},
      {"BBSName B\n", "TOLV.CTL: SysopName is missing"},
      {"BBSName B\nSysopNa", "TOLV.CTL line 2: SysopNa has no value"},  // truncated
      {good + "Charset EBCDIC\n", "TOLV.CTL line 3: Charset must be CP437 or UTF8"},
      {good + "Inactivity ten\n", "TOLV.CTL line 3: Inactivity must be minutes from 0 to 1440"},
      {good + "Inactivity -1\n", "TOLV.CTL line 3: Inactivity must be minutes from 0 to 1440"},
      {good + "Inactivity +-5\n", "TOLV.CTL line 3: Inactivity must be minutes from 0 to 1440"},
      {good + "Inactivity 99999999999999999999\n",
       "TOLV.CTL line 3: Inactivity must be minutes from 0 to 1440"},
      {good + "Graphics Avatar\n", "TOLV.CTL line 3: Graphics must be Auto, ANSI or RIP"},
      {good + "Local maybe\n", "TOLV.CTL line 3: Local must be Yes or No"},
      {good + "ScreenDiff 1\n", "TOLV.CTL line 3: ScreenDiff must be Yes or No"},
      {good + "Rows 23\n", "TOLV.CTL line 3: Rows must be a number of screen rows from 24 to 255"},
      {good + "Rows 256\n", "TOLV.CTL line 3: Rows must be a number of screen rows from 24 to 255"},
      {good + "FileMode 0664\n", kBadMode},  // other users may read, so lock
      {good + "FileMode 0666\n", kBadMode},
      {good + "FileMode 0460\n", kBadMode},  // the owner cannot write
      {good + "FileMode 10660\n", kBadMode},
      {good + "FileMode 0680\n", kBadMode},
      {good + "FileMode rw-rw----\n", kBadMode},
      {good + "DropFiel /x\n", "TOLV.CTL line 3: unknown keyword \"DropFiel\""},
      {good + "BBSName a\x1b[2Jb\n", "TOLV.CTL line 3: contains control characters"},
      {"BBSName B\0\nSysopName S\n"s, "TOLV.CTL line 1: contains control characters"},
      {good + "BBSName " + std::string(300, 'x') + "\n",
       "TOLV.CTL line 3: value longer than 255 characters"},
  };
  for (const Case& c : cases) {
    door::ControlParse r = door::parse_control_file(c.text, "TOLV.CTL");
    // The expected message is printed on failure to tell which case it was.
    EXPECT_FALSE(r.ok) << c.error;
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(ControlFileTest, MissingFileAndDirectoryAreRefused) {
  door::ControlParse missing = door::load_control_file("/nonexistent/TOLV.CTL");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "Cannot read the door configuration /nonexistent/TOLV.CTL");
  // A directory exists but cannot be read as text; only the refusal is checked, not its wording.
  EXPECT_FALSE(door::load_control_file("/tmp").ok);
}

TEST(ControlFileTest, LoadsFromDisk) {
  std::string path = testing::TempDir() + "tolv_ctl_test.ctl";
  // The temporary stream is closed at the end of this statement, so the text is on disk before it
  // is loaded.
  std::ofstream(path) << "BBSName Disk BBS\nSysopName Disk Op\n";
  door::ControlParse r = door::load_control_file(path);
  // Removed before the checks, since a failed ASSERT_TRUE returns at once and would leave the file
  // behind.
  std::remove(path.c_str());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.settings.bbs_name, "Disk BBS");
}

}  // namespace
