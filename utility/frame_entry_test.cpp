/*
 * Drives the entry field with scripted key codes on an in-memory screen and compares the returned
 * text, the escape flag, the cursor and the painted cells. A table covers the key rules, a second
 * test the flag when Enter ends the entry. Each script must end in Enter or Escape, or the console
 * reports a failure for the missing key.
 */
#include "utility/frame_entry.h"

#include <gtest/gtest.h>

#include "utility/screen_console.h"

namespace utility {
namespace {

using testing::keys_of;
using testing::ScreenConsole;

TEST(FrameEntryTest, KeySequencesGiveTextAndCursor) {
  constexpr std::uint8_t kColumn = 22;
  constexpr std::uint8_t kRow = 13;
  struct Case {
    const char* what;
    std::uint8_t length;
    std::string keys;  // one key code per character
    std::string text;
    bool escaped;
    // After "Fred" this is 22 + 4 + 1 = 27; a full field of 2 gives 22 + 2 = 24.
    int cursor;  // column where the cursor rests at the end
  };
  // Strings holding a 0 code state their length, as a plain literal would stop at the first 0.
  const Case cases[] = {
      {"typing and Enter", 30, "Fred\r", "Fred", false, 27},
      {"backspace takes the last ones back", 30, "Fred\b\bed\r", "Fred", false, 27},
      {"backspace in an empty field", 30, "\b\bab\r", "ab", false, 25},
      {"backspace over everything", 30, "ab\b\b\b\r", "", false, 23},
      {"a full field ignores more", 2, "123\r", "12", false, 24},
      {"a full field takes back and types again", 2, "12\b3\r", "13", false, 24},
      {"Enter at once", 30, "\r", "", false, 23},
      {"Escape ends with the text so far", 30, "ab\x1b", "ab", true, 25},
      {"Escape in an empty field", 5, "\x1b", "", true, 23},
      {"Tab, Ctrl+A, line feed and DEL are ignored", 30, std::string("a\t\x01\n\x7f") + "b\r", "ab",
       false, 25},
      {"two-code keys: the 0 is ignored, a printable second code typed", 30,
       std::string("x\0H\0\x85y\0;\r", 9), "xHy;", false, 27},
      {"a two-code key with a control as its second code", 30,
       std::string("\0\x0f"
                   "a\r",
                   4),
       "a", false, 24},
      {"codes above 126 are ignored", 30, "\xE9\xFFz\r", "z", false, 24},
  };
  for (const Case& c : cases) {
    ScreenConsole console(keys_of(c.keys));
    console.goto_xy(kColumn + 1, kRow);
    console.write(std::string(c.length, ' '));
    // Not empty, so the cases expecting "" show that old content is replaced.
    std::string text = "left over";
    bool escaped = false;
    FRAMEENTRY(console, c.length, kColumn, kRow, 1, text, escaped);
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(escaped, c.escaped) << c.what;
    EXPECT_EQ(console.row, kRow) << c.what;
    EXPECT_EQ(console.column, c.cursor) << c.what;
    // The field shows exactly the text, and nothing is written past it.
    std::string shown = c.text + std::string(c.length - c.text.size(), ' ');
    EXPECT_EQ(console.text(kColumn + 1, kRow, c.length), shown) << c.what;
    // line() drops trailing blanks, so "Fred" gives 22 + 4 = 26 and an empty field 0; a stray
    // character further right would lengthen it.
    EXPECT_EQ(console.line(kRow).size(), c.text.empty() ? 0u : kColumn + c.text.size()) << c.what;
    EXPECT_TRUE(console.keys.empty()) << c.what;
  }
}

TEST(FrameEntryTest, EscapedIsLeftAloneWhenEnterEnds) {
  ScreenConsole console(keys_of("ok\r"));
  std::string text;
  // Starts true so that a write of false on Enter would show.
  bool escaped = true;
  FRAMEENTRY(console, 10, 1, 1, 1, text, escaped);
  EXPECT_EQ(text, "ok");
  EXPECT_TRUE(escaped);
}

}  // namespace
}  // namespace utility
