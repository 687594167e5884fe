#include "door/caller_text.h"

#include <gtest/gtest.h>

#include "door/charset.h"

namespace {

// What a hostile alias or chat line becomes on the way to a terminal, and
// that the UTF-8 translation of it still holds no control byte but the
// ones the game's own sequences use.
TEST(CallerTextTest, HostileTextReachesTheTerminalAsGlyphsOnly) {
  struct Case {
    std::string in;
    std::string shown;
  };
  const Case cases[] = {
      {"Ann", "Ann"},
      {"\x1b[2J\x1b[31mX", "?[2J?[31mX"},              // clear screen, colour
      {"\x1b]0;title\x07", "?]0;title?"},               // OSC title, bell
      {"a\rb\nc\bd\te\x0c", "a?b?c?d?e?"},               // line and cursor moves
      {std::string("x\0y", 3), "x?y"},                  // NUL
      {"\x01|1K\x02|*", "?|1K?|*"},                     // RIP starters
      {"\x7f", "?"},                                      // DEL
      {"\x9b" "2J", "\x9b" "2J"},                          // CP437 cent sign stays
      {"Gr\x81\xe1", "Gr\x81\xe1"},                        // national letters stay
  };
  for (const Case& c : cases) {
    EXPECT_EQ(door::printable_text(c.in), c.shown) << c.in;
    for (const unsigned char byte : door::cp437_to_utf8(door::printable_text(c.in))) {
      EXPECT_GE(byte, 0x20) << c.in;
    }
    EXPECT_EQ(door::cp437_to_utf8(door::printable_text(c.in)).find("\xc2\x9b"), std::string::npos);
  }
  EXPECT_EQ(door::cp437_to_utf8("\x9b"), "\xc2\xa2");
  EXPECT_EQ(door::printable_field("\x1b[2Jlonger than six", 6), "?[2Jlo");
  EXPECT_EQ(door::printable_field("a\x07", 4), "a?  ");
}

}  // namespace
