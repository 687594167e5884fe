#include "game/chat/composing.h"

#include "game/chat/chat_fixture.h"

namespace game::chat {
namespace {

// The caller sits in seat 1; seats 2 and 3 are taken by others.
class ComposingTest : public testing::ChatTest {
 protected:
  void chat_input(std::int32_t deadline) {
    CHATINPUT(testing::kTable, 1, chat.target, chat.counter_a, chat.counter_b, others, chat.typing,
              deadline, deadline);
  }
  void chat_off(std::int32_t deadline) { CHATOFF(testing::kTable, 1, others, deadline, chat.OFFLIST); }
  bool command_row_shows(const std::string& text) const {
    return screen().row_text(screens::ansi::kCommandRow).find(text) != std::string::npos;
  }

  ChatState chat;
  SeatFlags others{0, 0, 1, 1, 0, 0};
};

TEST_F(ComposingTest, AMessageGoesToTheChosenSeatAndTheTypingAreaCloses) {
  for (const std::uint8_t graphics : {door::kGraphicsAnsi, door::kGraphicsRip}) {
    SCOPED_TRACE(graphics);
    start(graphics, "3Hi\rthere\r");
    chat_input(screens::TIMESTAMP() + 10);
    EXPECT_FALSE(chat.typing);
    EXPECT_EQ(chat.target, 3);
    EXPECT_EQ(chat.counter_a, 0);
    EXPECT_EQ(chat.counter_b, 0);
    EXPECT_EQ(screens::unit.SC1, screens::BLANKSTRING21());
    EXPECT_EQ(screens::unit.SC2, screens::BLANKSTRING21());
    bool found = false;
    const store::CHATREC sent = record(1, 3, &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(sent.LINE1, padded("Hi"));
    EXPECT_EQ(sent.LINE2, padded("there"));
    if (graphics == door::kGraphicsRip) {
      expect_valid_rip(line->output);
    } else {
      const screens::test::AnsiScreen s = screen();
      EXPECT_EQ(s.faults(), std::vector<std::string>{});
      EXPECT_NE(s.find("Send a message to seat: 2  3").first, 0);
      EXPECT_EQ(s.find("Your message").first, 0) << "the typing area is closed again";
    }
  }
}

TEST_F(ComposingTest, AMessageNotFinishedByTheDeadlineGoesOnAtTheNextPass) {
  for (const std::uint8_t graphics : {door::kGraphicsAnsi, door::kGraphicsRip}) {
    SCOPED_TRACE(graphics);
    chat = ChatState{};
    const std::uint8_t receiver = graphics == door::kGraphicsRip ? 3 : 2;
    start(graphics, std::to_string(receiver) + "Hel");
    // Deadlines two clock seconds ahead leave at least one whole second for the keys.
    const std::int32_t deadline = screens::TIMESTAMP() + 2;
    chat_input(deadline);
    EXPECT_LE(screens::TIMESTAMP(), deadline + 1) << "back by the deadline";
    EXPECT_TRUE(chat.typing);
    EXPECT_EQ(chat.target, receiver);
    bool found = true;
    record(1, receiver, &found);
    EXPECT_FALSE(found) << "nothing sent yet";
    if (graphics == door::kGraphicsRip) {
      EXPECT_TRUE(line->output.ends_with("!|w010M020M02\r\n")) << "the text window is whole again";
    }

    line->input = "lo\rworld\r";
    chat_input(screens::TIMESTAMP() + 10);
    EXPECT_FALSE(chat.typing);
    EXPECT_EQ(record(1, receiver).LINE1, padded("Hello"));
    EXPECT_EQ(record(1, receiver).LINE2, padded("world"));
    if (graphics == door::kGraphicsRip) expect_valid_rip(line->output);
  }
}

// After 'C': what the caller presses instead of another seat's digit.
TEST_F(ComposingTest, TheSeatChoice) {
  struct Case {
    const char* keys;
    bool editor_opens;
    bool choices_stay;
    std::uint8_t stored_for;  // 0: nothing stored
  };
  const Case cases[] = {
      {"1", false, true, 0},         // the own seat
      {"x", false, false, 0},        // another key
      {"", false, false, 0},         // nothing by the deadline
      {"4to four\r\r", true, true, 4},  // an empty seat: the message waits for it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    chat = ChatState{};
    start(door::kGraphicsAnsi, c.keys);
    chat_input(screens::TIMESTAMP() + 2);
    EXPECT_FALSE(chat.typing);
    EXPECT_EQ(shows("Your message"), c.editor_opens);
    EXPECT_EQ(command_row_shows("Send a message to seat"), c.choices_stay);
    for (std::uint8_t receiver = 2; receiver <= 5; ++receiver) {
      bool found = false;
      record(1, receiver, &found);
      EXPECT_EQ(found, receiver == c.stored_for) << int(receiver);
    }
  }
}

// The editor types printable characters only; lines that hold anything else
// by the time they are sent are stored with it made printable.
TEST_F(ComposingTest, OnlyPrintableTextIsStored) {
  start(door::kGraphicsAnsi, "\r");
  screens::unit.SC1 = padded("a\x1b[2Jb");
  screens::unit.SC2 = padded("c\a");
  chat.typing = true;
  chat.target = 2;
  chat.counter_a = 2;
  chat_input(screens::TIMESTAMP() + 10);
  EXPECT_FALSE(chat.typing);
  EXPECT_EQ(record(1, 2).LINE1, padded("a?[2Jb"));
  EXPECT_EQ(record(1, 2).LINE2, padded("c?"));
}

TEST_F(ComposingTest, MutingTogglesOneSeatPerCall) {
  struct Case {
    const char* keys;
    std::uint8_t before2, before3;
    std::uint8_t after2, after3;
    bool choices_stay;
  };
  const Case cases[] = {
      {"2", 0, 0, 1, 0, true},
      {"2", 1, 0, 0, 0, true},
      {"32", 0, 0, 0, 1, true},  // one seat per 'O'
      {"2", 7, 0, 1, 0, true},   // anything but 1 counts as heard
      {"x", 1, 1, 1, 1, false},
      {"", 0, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.before2));
    chat = ChatState{};
    chat.OFFLIST[2] = c.before2;
    chat.OFFLIST[3] = c.before3;
    start(door::kGraphicsAnsi, c.keys);
    chat_off(screens::TIMESTAMP() + 2);
    EXPECT_EQ(chat.OFFLIST[2], c.after2);
    EXPECT_EQ(chat.OFFLIST[3], c.after3);
    EXPECT_EQ(command_row_shows("Mute or unmute seat"), c.choices_stay);
  }
}

// The choice shows who is muted, and after a seat is chosen its new state
// at once.
TEST_F(ComposingTest, TheMuteChoiceShowsWhoIsMutedAndTheNewStateAtOnce) {
  chat.OFFLIST[3] = 1;
  start(door::kGraphicsAnsi, "2");
  chat_off(screens::TIMESTAMP() + 2);
  EXPECT_TRUE(command_row_shows("2:MUTED  3:MUTED"));
  start(door::kGraphicsRip, "3");
  chat_off(screens::TIMESTAMP() + 2);
  expect_valid_rip(line->output);
  const std::string& out = line->output;
  ASSERT_NE(out.rfind("3 off"), std::string::npos);
  EXPECT_GT(out.rfind("2 off"), out.rfind("3 off")) << "seat 3, heard again, is drawn last without off";
}

}  // namespace
}  // namespace game::chat
