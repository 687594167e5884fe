/*
 * Drives the chat editor with raw terminal bytes and checks the counters, the stored lines and
 * what the caller's screen receives. Editor keeps the state between calls, and the fixture starts
 * a visit in the chosen graphics mode with both lines blank.
 */
#include <gtest/gtest.h>

#include "screens/ansi/ansi_screen_test_support.h"
#include "screens/chat_screens.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"

namespace screens {
namespace {

// The editor as the play cycle drives it: the keys that `bytes` make, one
// call each, until a key finishes the message.
struct Editor {
  // Counter A at 0 makes the first key start a new message.
  std::uint8_t a = 0, b = 0;
  bool typing = true;

  void type(std::string_view bytes) {
    for (const door::Key& key : test::keys_of(bytes)) {
      if (!typing) break;
      INPUTCHATR(a, b, key, typing);
    }
  }
};

class ChatEditorTest : public testing::Test {
 protected:
  void start(std::uint8_t graphics) {
    line_ = &test::start_visit(graphics, "");
    // The lines live in a global, so text from an earlier test would remain without this.
    unit.SC1 = BLANKSTRING21();
    unit.SC2 = BLANKSTRING21();
  }

  door::MemoryCallerIo* line_ = nullptr;
};

TEST_F(ChatEditorTest, AMessageGoesOnKeyByKeyWhereItWas) {
  start(door::kGraphicsAnsi);
  Editor editor;
  editor.type("Hi");
  EXPECT_TRUE(editor.typing);
  EXPECT_EQ(editor.a, 1);
  EXPECT_EQ(editor.b, 2);

  editor.type("!\r");
  EXPECT_TRUE(editor.typing) << "one Enter only moves to the second line";
  EXPECT_EQ(unit.SC1, "Hi!" + std::string(18, ' '));
  EXPECT_EQ(editor.a, 2);
  EXPECT_EQ(editor.b, 0);
}

// One message typed with everything a caller's terminal may send.
TEST_F(ChatEditorTest, TypingRules) {
  const std::string keys = std::string("Helo\bl\x7fl\x01\x1b[Do\r") +  // backspace, DEL, ^A, cursor left
                           "12345678901234567890\x1b[1;5C" + "123" + "\r" + "ignored\r";
  start(door::kGraphicsAnsi);
  Editor editor;
  editor.type(keys);
  EXPECT_FALSE(editor.typing) << "the second Enter finishes the message";
  EXPECT_EQ(unit.SC1, "Hello" + std::string(16, ' '));
  EXPECT_EQ(unit.SC2, "123456789012345678901") << "cut at 21 characters";

  test::AnsiScreen screen;
  screen.feed(line_->output);
  EXPECT_TRUE(screen.faults().empty());
  EXPECT_NE(screen.find("Hello").first, 0);
  EXPECT_NE(screen.find("123456789012345678901").first, 0);
}

TEST_F(ChatEditorTest, RipCallersSeeTheLinesAsEscapedRipText) {
  start(door::kGraphicsRip);
  Editor editor;
  editor.type("a|b!\\\r\r");
  EXPECT_EQ(unit.SC1, "a|b!\\" + std::string(16, ' '));
  const std::string& out = line_->output;
  // The bar, exclamation mark and backslash each gain a backslash; the underscore is the cursor.
  EXPECT_NE(out.find("a\\|b\\!\\\\_"), std::string::npos) << out;
  for (std::size_t at = 0; at < out.size(); at = out.find("\r\n", at) + 2) {
    EXPECT_EQ(out.compare(at, 2, "!|"), 0) << "every line is a RIP command: " << out.substr(at, 20);
    // Leaves before the loop step, where npos + 2 would wrap round to 1.
    if (out.find("\r\n", at) == std::string::npos) break;
  }
}

}  // namespace
}  // namespace screens
