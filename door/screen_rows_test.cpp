/*
 * Runs the rows query against a caller held in memory whose input is scripted, then checks the
 * count, the state, the bytes sent and the keys still unread.
 */
#include "door/screen_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// What the terminal answers (and the caller types) to the rows query.
TEST(ScreenRowsTest, TheAnswerGivesTheRowsAndTypedKeysStayToBeRead) {
  struct Case {
    const char* what;
    std::string answer;
    int rows;
    std::string keys_left;  // what the keys read after the query type
  };
  // The last case builds its NUL by count, because a "\0" literal would convert to an empty
  // string.
  const Case cases[] = {
      {"24 rows", "\x1b[24;80R", 24, ""},
      {"keys typed around the answer", "y\x1b[25;80Rn", 25, "yn"},
      {"no answer", "", 0, ""},
      {"keys but no answer", "abc", 0, "abc"},
      {"from row 1 it is Ctrl-F3, a key typing nothing", "\x1b[1;80R", 0, std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    auto io = std::make_unique<door::MemoryCallerIo>(c.answer);
    // Taken before the move, so the output can still be read once the line owns the object.
    door::MemoryCallerIo& memory = *io;
    door::CallerLine line(std::move(io), false, door::Charset::Cp437);
    // Starts as Hangup, so Ok can only come from the call.
    door::LineState state = door::LineState::Hangup;
    EXPECT_EQ(door::ask_screen_rows(line, 1000, state), c.rows) << c.what;
    EXPECT_EQ(state, door::LineState::Ok) << c.what;
    EXPECT_EQ(memory.output, "\x1b[999;999H\x1b[6n") << c.what;
    std::string left;
    door::Key key;
    while (line.next_key(key, 0) == door::LineState::Ok) left += key.typed();
    EXPECT_EQ(left, c.keys_left) << c.what;
  }
}

}  // namespace
