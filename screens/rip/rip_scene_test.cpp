/*
 * Checks both ends of the RIP code: what the writer builds, and what the strict reader accepts or
 * refuses. Number and text encoding are compared with fixed strings, and the reader is given
 * hand-written lines, good and malformed. The last tests join the two by feeding a Scene's lines
 * to the reader, which must give back the same commands. Two layout constants are also held to the
 * coordinates in the engine's own lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/rip/meganum.h"
#include "screens/rip/rip_check.h"
#include "screens/rip/rip_text.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"

namespace screens::rip {
namespace {

// Lines of a scene carry no line end, while the reader demands CR LF after each.
std::string joined(const Scene& scene) {
  std::string out;
  for (const std::string& line : scene.lines()) out += line + "\r\n";
  return out;
}

// Digits run 0 to 9, then A to Z for 10 to 35. So 349 = 9 * 36 + 25 is 9P, and 1794 = 1 * 1296 +
// 13 * 36 + 30 is 01DU.
TEST(RipSceneTest, MegaNumsArePaddedUpperCaseBase36) {
  struct Case {
    int value, width;
    const char* text;
  };
  for (const Case c : std::vector<Case>{{0, 2, "00"},
                                        {15, 2, "0F"},
                                        {35, 2, "0Z"},
                                        {36, 2, "10"},
                                        {349, 2, "9P"},
                                        {639, 2, "HR"},
                                        {1295, 2, "ZZ"},
                                        {7, 1, "7"},
                                        {1794, 4, "01DU"},
                                        {36 * 36, 4, "0100"}}) {
    EXPECT_EQ(meganum(c.value, c.width), c.text) << c.value;
  }
}

TEST(RipSceneTest, TextArgumentsEscapeAndMakePrintable) {
  EXPECT_EQ(text_argument("Ace|of\\Spades!"), "Ace\\|of\\\\Spades\\!");
  // Only the escape byte itself is replaced; the [2J after it is printable and stays as plain
  // text.
  EXPECT_EQ(text_argument("a\x1b[2Jb\x01\r\n\x7f\xdb"), "a?[2Jb?????");
  EXPECT_EQ(text_argument(""), "");
}

// The lines the engine sends on its own, and the message strip that is the
// region it saves around the shuffle notice.
TEST(RipSceneTest, EngineLinesAreReadAndTheShuffleRegionIsTheMessageStrip) {
  // The literal with \x1b is split because a hex escape would otherwise swallow the zeros after it
  // as further digits.
  for (const std::string line : {"!|1K|#|#|#", "!|w010M020M02", "!|1C6D1SBO2I0", "!|1P6D1S000",
                                 "!|*|1K|#|#|#", "!|1\x1b" "0000$MUSIC$", "!|1K"}) {
    const check::Parse p = check::parse(line + "\r\n");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(p.faults.empty()) << line << ": " << p.faults.front();
  }
  // Two parameter characters short: not a command a terminal can run.
  EXPECT_FALSE(check::parse("!|1C6D1S000\r\n").faults.empty());

  // 6D is 6 * 36 + 13 = 229, 1S is 64, BO is 420 and 2I is 90. Moving the strip in the layout
  // without changing the engine's line fails here.
  const check::Parse saved = check::parse("!|1C6D1SBO2I0\r\n");
  const Rect strip = layout::kMessageStrip;
  EXPECT_EQ(saved.commands.at(0).numbers, (std::vector<int>{strip.x0, strip.y0, strip.x1, strip.y1, 0}));
  const check::Parse resting = check::parse("!|w010M020M02\r\n");
  const TextCells rest = layout::kRestingWindow;
  EXPECT_EQ(resting.commands.at(0).numbers,
            (std::vector<int>{rest.col0, rest.row0, rest.col1, rest.row1, 0, 2}));
}

TEST(RipSceneTest, ReaderRefusesMalformedLines) {
  // Each entry breaks a single rule and otherwise follows the format, so a reader that drops one
  // check lets its entry through.
  for (const std::string bad : {
           "|c0F\r\n",               // no "!|"
           "!|c0f\r\n",              // lower-case MegaNum
           "!|c0G\r\n",              // colour out of range
           "!|BHS0000000\r\n",       // x = 640
           "!|B00009Q0000\r\n",      // y = 350
           "!|c0F0\r\n",             // stray character
           "!|@0000a!b\r\n",         // bare "!" in text
           "!|@0000a\\xb\r\n",       // unknown escape
           "!|@0000a\x1b" "b\r\n",   // control byte in text
           "!|c0F\n",                // bare LF
           "!|c0F",                  // no line end
           "!|j00\r\n",              // unknown command
           "!|@0000abc\\\r\n",       // continued into nothing
       }) {
    EXPECT_FALSE(check::parse(bad).faults.empty()) << bad;
  }
}

TEST(RipSceneTest, LongCommandsAreContinuedWithoutSplittingAnEscape) {
  std::string text;
  // Forty times five characters, three of them escaped, makes 320 characters in the command: too
  // long for one line, with many escape pairs where a cut could fall.
  for (int i = 0; i < 40; ++i) text += "ab|\\!";
  Scene scene;
  scene.colour(kWhite).text_at({10, 20}, text).bar({0, 0, 639, 349});
  for (const std::string& line : scene.lines()) {
    EXPECT_LE(line.size(), kMaxLine) << line;
  }
  // Three commands without a cut would need three lines at most, so a fourth proves that the text
  // was continued.
  EXPECT_GT(scene.lines().size(), 3u);
  const check::Parse p = check::parse(joined(scene));
  ASSERT_TRUE(p.faults.empty()) << p.faults.front();
  ASSERT_EQ(p.commands.size(), 3u);
  // The reader must join the pieces and undo the escapes, giving the text back without a character
  // lost or added.
  EXPECT_EQ(p.commands[1].text, text);
  EXPECT_EQ(p.commands[2].numbers, (std::vector<int>{0, 0, 639, 349}));
}

TEST(RipSceneTest, ShortCommandsShareLines) {
  Scene scene;
  for (int i = 0; i < 20; ++i) scene.colour(i % 16);
  // On one line the twenty would take 5 + 19 * 4 = 81 characters, just enough to need a second.
  EXPECT_EQ(scene.lines().size(), 2u);
  EXPECT_EQ(scene.lines()[0].substr(0, 7), "!|c00|c");
  EXPECT_EQ(check::parse(joined(scene)).commands.size(), 20u);
}

}  // namespace
}  // namespace screens::rip
