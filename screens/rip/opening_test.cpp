#include <gtest/gtest.h>

#include <map>

#include "screens/opening_screens.h"
#include "screens/opening_test_support.h"
#include "screens/rip/opening_query.h"
#include "screens/unit_state.h"

namespace screens {
namespace {

// Checks one line against RIPscrip 1.54 for the commands the opening screens
// use: starts in column 0 with "!|", each command's fixed parameters are
// upper-case MegaNum digits of the right count, a text parameter comes last
// and escapes '|', '!' and '\'. Returns what is wrong, or "".
std::string rip_fault(const std::string& line) {
  struct Form {
    std::size_t digits;
    bool text;
  };
  static const std::map<std::string, Form> forms = {
      {"=", {8, false}}, {"S", {4, false}},  {"B", {8, false}},  {"R", {8, false}},
      {"c", {2, false}}, {"Y", {8, false}},  {"@", {4, true}},   {"#", {0, false}},
      {"*", {0, false}}, {"1K", {0, false}}, {"1B", {36, false}}, {"1U", {12, true}},
      {"1F", {6, true}}};
  if (line.rfind("!|", 0) != 0) return "does not start with !|";
  std::vector<std::string> commands(1);
  for (std::size_t i = 2; i < line.size(); ++i) {
    if (line[i] == '\\') {
      if (i + 1 == line.size()) return "ends in a lone backslash";
      commands.back() += line.substr(i, 2);
      ++i;
    } else if (line[i] == '|') {
      commands.emplace_back();
    } else if (line[i] == '!') {
      return "unescaped ! in " + commands.back();
    } else {
      commands.back() += line[i];
    }
  }
  for (const std::string& command : commands) {
    const std::size_t name_length = !command.empty() && command[0] == '1' ? 2 : 1;
    auto form = forms.find(command.substr(0, name_length));
    if (form == forms.end()) return "unknown command " + command;
    const std::string params = command.substr(name_length);
    if (params.size() < form->second.digits) return "short parameters in " + command;
    if (!form->second.text && params.size() != form->second.digits) return "extra text in " + command;
    for (std::size_t i = 0; i < form->second.digits; ++i) {
      const char ch = params[i];
      if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))) return "bad MegaNum in " + command;
    }
  }
  return "";
}

std::vector<std::string> sent_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(bytes.substr(at, end - at));
  }
  EXPECT_EQ(at, bytes.size()) << "every RIP line ends with CR LF";
  return lines;
}

TEST(RipOpeningTest, CopyrightAndContinuerAreValidRipEndingTheScene) {
  ASSERT_TRUE(testing::load_opening_resources());
  door::MemoryCallerIo& io = testing::start_caller(door::kGraphicsRip);
  SHOWCOPYRIGHT();
  SHOWCONTINUER();
  const std::vector<std::string> lines = sent_lines(io.output);
  ASSERT_GE(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_EQ(rip_fault(line), "") << line;
  EXPECT_EQ(lines.back(), "!|#|#|#");
  EXPECT_NE(io.output.find("<>^M"), std::string::npos) << "the button sends Enter";
}

TEST(RipOpeningTest, ValidatorCatchesBrokenLines) {
  const char* broken[] = {" !|c0F", "!|c0f", "!|B0000HR", "!|@0000Hi!", "!|1U0000000000<>x",
                          "!|c0F1", "!|Q00"};
  for (const char* line : broken) EXPECT_NE(rip_fault(line), "") << line;
  EXPECT_EQ(rip_fault("!|@0000a\\|b\\!c\\\\"), "");
}

TEST(QueryRemoteTest, IconsOnlyWhenTheTerminalHoldsTheFaces) {
  const std::pair<std::string, bool> answers[] = {
      {"1\r", true}, {"0\r", false}, {"21\r", false}};
  for (const auto& [answer, icons] : answers) {
    door::MemoryCallerIo& io = testing::start_caller(door::kGraphicsRip, answer + "K");
    unit.ICONSOK = !icons;
    QUERYREMOTE();
    EXPECT_EQ(unit.ICONSOK, icons) << answer;
    EXPECT_EQ(io.output, icon_query_line() + "\r\n");
    EXPECT_EQ(rip_fault(icon_query_line()), "");
    EXPECT_EQ(door::wait_key(), 'K') << "the key after the answer stays for the caller";
  }
  EXPECT_EQ(face_icon_file("1O"), "FACE1O.ICN");
}

}  // namespace
}  // namespace screens
