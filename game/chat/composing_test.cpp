#include "game/chat/composing.h"

#include "game/chat/chat_fixture.h"
#include "screens/entries.h"

namespace game::chat {
namespace {

// The caller sits in seat 1; seats 2 and 3 are taken by others.
class ComposingTest : public testing::ChatTest {
 protected:
  void open(Composer choice) {
    open_choice(chat, choice, 1, others, screens::TIMESTAMP(), screens::DATESTAMP());
  }
  // The keys `bytes` make, each handed to whatever of the chat is open.
  void type(std::string_view bytes) {
    for (const door::Key& key : screens::test::keys_of(bytes)) {
      const char answer = screens::answer_of(key);
      switch (chat.composer) {
        case Composer::idle: break;
        case Composer::choosing: CHATINPUT(chat, 1, answer); break;
        case Composer::muting: CHATOFF(chat, 1, answer, others); break;
        case Composer::typing: OUTCHAT(chat, testing::kTable, 1, key); break;
      }
    }
  }
  bool command_row_shows(const std::string& text) const {
    return screen().row_text(screens::ansi::kCommandRow).find(text) != std::string::npos;
  }

  ChatState chat;
  SeatFlags others{0, 0, 1, 1, 0, 0};
};

TEST_F(ComposingTest, AMessageGoesToTheChosenSeatAndTheTypingAreaCloses) {
  for (const std::uint8_t graphics : {door::kGraphicsAnsi, door::kGraphicsRip}) {
    SCOPED_TRACE(graphics);
    chat = ChatState{};
    start(graphics);
    open(Composer::choosing);
    if (graphics == door::kGraphicsAnsi) {
      EXPECT_TRUE(command_row_shows("Send a message to seat: 2  3"));
    }
    const std::uint8_t receiver = graphics == door::kGraphicsAnsi ? 3 : 2;
    type(std::to_string(receiver) + "Hi\rthere");
    EXPECT_EQ(chat.composer, Composer::typing) << "one key at a time, and the message is not finished";
    bool found = true;
    record(1, receiver, &found);
    EXPECT_FALSE(found) << "nothing sent yet";
    type("\r");
    EXPECT_EQ(chat.composer, Composer::idle);
    EXPECT_EQ(chat.target, receiver);
    EXPECT_EQ(chat.counter_a, 0);
    EXPECT_EQ(chat.counter_b, 0);
    EXPECT_EQ(screens::unit.SC1, screens::BLANKSTRING21());
    EXPECT_EQ(screens::unit.SC2, screens::BLANKSTRING21());
    const store::CHATREC sent = record(1, receiver, &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(sent.LINE1, padded("Hi"));
    EXPECT_EQ(sent.LINE2, padded("there"));
    if (graphics == door::kGraphicsRip) {
      expect_valid_rip(line->output);
      EXPECT_TRUE(line->output.find("!|w010M020M02\r\n") != std::string::npos)
          << "the text window is whole again after the editor's keys";
    } else {
      const screens::test::AnsiScreen s = screen();
      EXPECT_EQ(s.faults(), std::vector<std::string>{});
      EXPECT_FALSE(command_row_shows("Send a message")) << "the choice closed with the digit";
      EXPECT_EQ(s.find("Your message").first, 0) << "the typing area is closed again";
    }
  }
}

// After 'C': what the caller presses instead of another seat's digit, and
// the choice's time running out.
TEST_F(ComposingTest, TheSeatChoice) {
  struct Case {
    const char* keys;
    int seconds_later;  // the clock when the choice is looked at again
    Composer after;
    std::uint8_t stored_for;  // 0: nothing stored
  };
  const Case cases[] = {
      {"1", 0, Composer::idle, 0},                   // the own seat
      {"x", 0, Composer::idle, 0},                   // another key
      {"\x1b[A", 0, Composer::idle, 0},              // a cursor key
      {"", kChoiceSeconds - 1, Composer::choosing, 0},  // still waiting for a digit
      {"", kChoiceSeconds, Composer::idle, 0},       // nothing by its time
      {"4to four\r\r", 0, Composer::idle, 4},        // an empty seat: the message waits for it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    chat = ChatState{};
    start(door::kGraphicsAnsi);
    open(Composer::choosing);
    type(c.keys);
    close_choice_when_due(chat, chat.choice_until - kChoiceSeconds + c.seconds_later, chat.choice_day);
    EXPECT_EQ(chat.composer, c.after);
    EXPECT_EQ(command_row_shows("Send a message to seat"), c.after == Composer::choosing);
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
  start(door::kGraphicsAnsi);
  screens::unit.SC1 = padded("a\x1b[2Jb");
  screens::unit.SC2 = padded("c\a");
  chat.composer = Composer::typing;
  chat.target = 2;
  chat.counter_a = 2;
  type("\r");
  EXPECT_EQ(chat.composer, Composer::idle);
  EXPECT_EQ(record(1, 2).LINE1, padded("a?[2Jb"));
  EXPECT_EQ(record(1, 2).LINE2, padded("c?"));
}

TEST_F(ComposingTest, MutingTogglesOneSeatPerChoice) {
  struct Case {
    const char* keys;
    std::uint8_t before2, before3;
    std::uint8_t after2, after3;
    Composer after;
  };
  const Case cases[] = {
      {"2", 0, 0, 1, 0, Composer::muting},  // the new state shows until the choice's time
      {"2", 1, 0, 0, 0, Composer::muting},
      {"32", 0, 0, 0, 1, Composer::muting},  // one seat per 'O': the next key is the table's
      {"2", 7, 0, 1, 0, Composer::muting},  // anything but 1 counts as heard
      {"x", 1, 1, 1, 1, Composer::idle},
      {"", 0, 1, 0, 1, Composer::muting},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.before2));
    chat = ChatState{};
    chat.OFFLIST[2] = c.before2;
    chat.OFFLIST[3] = c.before3;
    start(door::kGraphicsAnsi);
    open(Composer::muting);
    type(c.keys);
    EXPECT_EQ(chat.OFFLIST[2], c.after2);
    EXPECT_EQ(chat.OFFLIST[3], c.after3);
    EXPECT_EQ(chat.composer, c.after);
    EXPECT_EQ(command_row_shows("Mute or unmute seat"), c.after == Composer::muting);
  }
}

// The choice shows who is muted, and after a seat is chosen its new state
// at once.
TEST_F(ComposingTest, TheMuteChoiceShowsWhoIsMutedAndTheNewStateAtOnce) {
  chat.OFFLIST[3] = 1;
  start(door::kGraphicsAnsi);
  open(Composer::muting);
  type("2");
  EXPECT_TRUE(command_row_shows("2:MUTED  3:MUTED"));
  start(door::kGraphicsRip);
  open(Composer::muting);
  type("3");
  expect_valid_rip(line->output);
  const std::string& out = line->output;
  ASSERT_NE(out.rfind("3 off"), std::string::npos);
  EXPECT_GT(out.rfind("2 off"), out.rfind("3 off")) << "seat 3, heard again, is drawn last without off";
}

}  // namespace
}  // namespace game::chat
