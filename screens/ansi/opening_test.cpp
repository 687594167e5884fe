/*
 * Checks the title and pause screens by the bytes they send to a memory line. Each test loads the
 * resources before it starts a caller, and visible_lines strips the escape sequences where rows
 * are counted or compared.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "screens/entries.h"
#include "screens/opening_screens.h"
#include "screens/opening_test_support.h"

namespace screens {
namespace {

// The text of each screen line, with the escape sequences taken out.
std::vector<std::string> visible_lines(const std::string& bytes) {
  // Starting with one line makes the count line feeds plus one, so a line feed at the end would
  // add an empty line.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b') {
      // Lands on the letter that ends the sequence; the loop's own step then passes it.
      i = bytes.find_first_of("mHJ", i);
    } else if (bytes[i] == '\n') {
      lines.emplace_back();
    } else if (bytes[i] != '\r') {
      lines.back() += bytes[i];
    }
  }
  return lines;
}

TEST(TitleTest, FitsOneScreenWithRowTwentyFiveLeftForThePause) {
  ASSERT_TRUE(testing::load_opening_resources());
  door::MemoryCallerIo& io = testing::start_caller(door::kGraphicsAnsi);
  TITLE_A();
  EXPECT_LT(io.output.find("\x1b[2J"), io.output.find("C  A  S  I  N  O")) << "clears first";
  const std::vector<std::string> lines = visible_lines(io.output);
  EXPECT_EQ(lines.size(), 24u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
  // A missing title gives npos, which would pass the order check above, so its presence is checked
  // here.
  EXPECT_NE(io.output.find("C  A  S  I  N  O"), std::string::npos);
  EXPECT_NE(io.output.back(), '\n');
}

TEST(TitleTest, ShowsTheBbsNameCentredInTheFrame) {
  ASSERT_TRUE(testing::load_opening_resources());
  // The frame holds 77 columns: 19 letters leave 58 blanks, 29 a side. The escape byte becomes one
  // question mark, so the second name has 7 characters and 35 blanks a side. The third is cut from
  // 90 to 77.
  const std::pair<std::string, std::string> names[] = {
      {"The Lucky Seven BBS", std::string(29, ' ') + "The Lucky Seven BBS" + std::string(29, ' ')},
      {"Odd\x1b[2J", std::string(35, ' ') + "Odd?[2J" + std::string(35, ' ')},
      {std::string(90, 'x'), std::string(77, 'x')},
  };
  for (const auto& [name, row] : names) {
    door::MemoryCallerIo& io = testing::start_caller(door::kGraphicsAnsi);
    // TITLE_A reads the name from the kit as it draws, so it must be set before that call.
    door::kit.bbs_name = name;
    TITLE_A();
    const std::vector<std::string> lines = visible_lines(io.output);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[21], "\xba" + row + "\xba") << name;
  }
}

TEST(TitleTest, PauseWaitsForOneKeyOnRowTwentyFive) {
  ASSERT_TRUE(testing::load_opening_resources());
  door::MemoryCallerIo& io = testing::start_caller(door::kGraphicsAnsi, "ab");
  PAUSE_ANSI();
  EXPECT_NE(io.output.find("\x1b[25;"), std::string::npos);
  EXPECT_NE(io.output.find("Press any key"), std::string::npos);
  // The pause took the "a"; the "b" is still waiting and is read in upper case.
  EXPECT_EQ(SPEEDCHAR(), 'B') << "only one key is taken";
}

}  // namespace
}  // namespace screens
