/*
 * Plays scripted keys into the key reads and the entry field, then checks the values returned and
 * the picture left on the terminal. type_keys starts the door kit afresh on a script and hands
 * back its memory terminal. Screen replays the bytes a routine sent, so the checks speak of cells
 * and cursor rather than exact output.
 */
#include "screens/entries.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "door/door_driver.h"

namespace screens {
namespace {

// Starts the door kit on scripted keys (ANSI, no time limit).
door::MemoryCallerIo& type_keys(std::string keys) {
  door::VisitSetup setup;
  setup.settings.inactivity_minutes = 0;
  setup.caller.emulation = door::Emulation::Ansi;
  setup.time_limited = false;
  setup.settings.screen_diff = false;  // the tests read what each routine writes, as it writes it
  setup.local = true;
  auto io = std::make_unique<door::MemoryCallerIo>(std::move(keys));
  // Taken before the pointer is moved away; the object itself stays put, so the reference still
  // reaches it.
  door::MemoryCallerIo& memory = *io;
  door::start_door(setup, std::move(io));
  // Drops what the start of the kit wrote, leaving only the tested routine's bytes.
  memory.output.clear();
  return memory;
}

// What the caller's terminal shows of the bytes sent: cells and cursor,
// enough for cursor placing, plain characters and backspace.
struct Screen {
  std::map<std::pair<int, int>, char> cells;  // (row, column) -> character
  int row = 1, column = 1;

  explicit Screen(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char ch = bytes[i];
      if (ch == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        const std::size_t end = bytes.find_first_of("Hm", i);
        // The row comes first: ESC[13;23H means row 13, column 23. Sequences ending in m move
        // nothing and are skipped.
        if (bytes[end] == 'H') std::sscanf(bytes.c_str() + i + 2, "%d;%d", &row, &column);
        i = end;
      } else if (ch == '\b') {
        // Only the cursor moves; the old character stays in its cell until a blank overwrites it.
        --column;
      } else if (ch >= 32 && ch <= 126) {
        cells[{row, column++}] = ch;
      }
    }
  }

  std::string text(int at_row, int from, int to) const {
    std::string out;
    for (int c = from; c <= to; ++c) {
      auto it = cells.find({at_row, c});
      out += it == cells.end() ? ' ' : it->second;
    }
    return out;
  }
};

TEST(KeyTest, AnswersTakeEitherCaseAndSpeedcharDoesNotWait) {
  type_keys("y");
  EXPECT_EQ(READCHAR(), 'Y');
  EXPECT_EQ(SPEEDCHAR(), 0);
  type_keys("Qx?3z");
  for (const char answer : std::string("QX?3Z")) EXPECT_EQ(SPEEDCHAR(), answer);
}

TEST(FrameEntryTest, TypingRules) {
  struct Case {
    const char* what;
    std::uint8_t length;
    std::string keys;
    std::string text;
    bool escaped;
  };
  // The zero-code case gives its length, 5, because a string made from the literal alone would end
  // at the zero. The tab case is split after \x01, or the letters a and b would be read as more
  // hex digits.
  const Case cases[] = {
      {"backspace takes back", 10, "Fred\b\bed\r", "Fred", false},
      {"full field ignores more", 2, "123\r", "12", false},
      {"backspace at empty, tab, ctrl-a ignored", 10, "\b\t\x01" "ab\r", "ab", false},
      {"escape keeps the text typed", 10, "ab\x1b", "ab", true},
      {"delete is backspace", 10, "abc\x7f\r", "ab", false},
      {"arrow keys do nothing", 10, "ab\x1b[D\x1bOAc\r", "abc", false},
      {"a zero code is ignored, its partner typed", 10, std::string("a\0;b\r", 5), "a;b", false},
      {"enter at once", 10, "\r", "", false},
  };
  for (const Case& c : cases) {
    door::MemoryCallerIo& io = type_keys(c.keys);
    // Old text shows that the entry replaces it, even when Enter comes at once.
    std::string text = "old";
    bool escaped = false, unused = false;
    FRAMEENTRY(c.length, 22, 13, text, escaped, unused, 1);
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(escaped, c.escaped) << c.what;
    const Screen screen(io.output);
    // The field begins one past column 22: ten cells are columns 23 to 32. Padding with blanks
    // also proves that rubbed-out characters are gone from the screen.
    EXPECT_EQ(screen.text(13, 23, 22 + c.length), c.text + std::string(c.length - c.text.size(), ' '))
        << c.what;
    EXPECT_TRUE(screen.cells.count({13, 22}) == 0 && screen.cells.count({13, 23 + c.length}) == 0)
        << c.what << ": wrote outside the field";
  }
}

TEST(FrameEntryTest, CursorRestsAfterTheTextOrOnTheLastCell) {
  door::MemoryCallerIo& io = type_keys("ab\r");
  std::string text;
  bool escaped = false, unused = false;
  FRAMEENTRY(5, 10, 4, text, escaped, unused, 1);
  // Two of five cells are filled, so the cursor waits at 10 + 2 + 1 = 13.
  EXPECT_EQ(Screen(io.output).column, 13);

  door::MemoryCallerIo& full = type_keys("abcde\r");
  FRAMEENTRY(5, 10, 4, text, escaped, unused, 1);
  const Screen screen(full.output);
  EXPECT_EQ(screen.row, 4);
  // A full field has no next cell: the echo of the fifth character leaves the cursor at 16, and it
  // is brought back to 10 + 5 = 15.
  EXPECT_EQ(screen.column, 15);
}

TEST(FrameEntryTest, KeyAfterALoneEscapeIsNotLost) {
  type_keys("ab\x1bY");
  std::string text;
  bool escaped = false, unused = false;
  FRAMEENTRY(10, 1, 1, text, escaped, unused, 1);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(READCHAR(), 'Y');
}

}  // namespace
}  // namespace screens
