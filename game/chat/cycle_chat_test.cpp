#include "game/chat/cycle_chat.h"

#include "game/chat/chat_fixture.h"
#include "game/chat/composing.h"
#include "screens/entries.h"

namespace game::chat {
namespace {

// The caller sits in seat 1; seat 2 is taken by another caller.
class CycleChatTest : public testing::ChatTest {
 protected:
  bool open(char key, std::int16_t player_count = 2) {
    return open_chat(chat, 1, key, player_count, others, screens::TIMESTAMP(), screens::DATESTAMP());
  }
  // The keys `bytes` make, as the play cycle hands them to the open chat.
  void type(std::string_view bytes) {
    for (const door::Key& key : screens::test::keys_of(bytes)) {
      chat_key(chat, testing::kTable, 1, key, screens::answer_of(key), others);
    }
  }

  ChatState chat;
  SeatFlags others{0, 0, 1, 0, 0, 0};
};

TEST_F(CycleChatTest, TheStartForgetsTheLastVisitAndWhatWaitsForTheSeat) {
  store::SENDCHAT(testing::kTable, 2, 1, "left before", "");
  start(door::kGraphicsAnsi);
  chat.OFFLIST[2] = 1;
  chat.composer = Composer::typing;
  chat.counter_a = 2;
  screens::unit.SC1 = "half a message";
  start_chat(chat, testing::kTable, 1);
  EXPECT_EQ(chat.OFFLIST, SeatFlags{});
  EXPECT_EQ(chat.composer, Composer::idle);
  EXPECT_EQ(chat.counter_a, 0);
  EXPECT_EQ(screens::unit.SC1, screens::BLANKSTRING21());
  beat_chat(chat, testing::kTable, 1);
  EXPECT_EQ(line->output, "");
}

// Only 'C' and 'O' open anything, and only with another caller at the table
// and nothing of the chat open already.
TEST_F(CycleChatTest, WhatOpensTheChat) {
  struct Case {
    char key;
    std::int16_t player_count;
    Composer open_before;
    Composer after;
  };
  const Case cases[] = {
      {'C', 2, Composer::idle, Composer::choosing},
      {'O', 2, Composer::idle, Composer::muting},
      {'C', 1, Composer::idle, Composer::idle},
      {'O', 1, Composer::idle, Composer::idle},
      {'H', 2, Composer::idle, Composer::idle},
      {'O', 2, Composer::typing, Composer::typing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + " " + std::to_string(c.player_count));
    start(door::kGraphicsAnsi);
    chat = ChatState{};
    chat.composer = c.open_before;
    EXPECT_EQ(open(c.key, c.player_count), c.after != c.open_before);
    EXPECT_EQ(chat.composer, c.after);
    if (c.after == c.open_before) {
      EXPECT_EQ(line->output, "") << "nothing drawn";
    }
  }
}

// While a message is typed every key is its own, 'C' and 'O' are text like
// any other letter, and messages for the caller wait until it is sent.
TEST_F(CycleChatTest, TypingTakesEveryKeyAndHoldsBackIncomingMessages) {
  start(door::kGraphicsAnsi);
  start_chat(chat, testing::kTable, 1);
  ASSERT_TRUE(open('C'));
  type("2");
  ASSERT_EQ(chat.composer, Composer::typing);
  store::SENDCHAT(testing::kTable, 2, 1, "first", "");
  store::SENDCHAT(testing::kTable, 2, 1, "second", "");
  beat_chat(chat, testing::kTable, 1);
  EXPECT_FALSE(shows("second")) << "not read while typing";

  type("CO\rC");
  EXPECT_EQ(chat.composer, Composer::typing);
  EXPECT_FALSE(open('O')) << "a letter typed into the message opens nothing";
  type("\r");
  EXPECT_EQ(chat.composer, Composer::idle);
  EXPECT_EQ(chat.OFFLIST, SeatFlags{});
  EXPECT_EQ(record(1, 2).LINE1, padded("CO"));
  EXPECT_EQ(record(1, 2).LINE2, padded("C"));

  beat_chat(chat, testing::kTable, 1);
  EXPECT_FALSE(shows("first"));
  EXPECT_EQ(received_line(1), padded("second"));
}

TEST_F(CycleChatTest, OMutesASeatUntilItIsUnmuted) {
  start(door::kGraphicsAnsi);
  start_chat(chat, testing::kTable, 1);
  ASSERT_TRUE(open('O'));
  type("2");
  EXPECT_EQ(chat.OFFLIST[2], 1);
  EXPECT_FALSE(chat_has_keys(chat)) << "the choice shows the change; the next key is the table's";
  close_choice(chat);  // as the play cycle does with that key
  store::SENDCHAT(testing::kTable, 2, 1, "muted", "");
  beat_chat(chat, testing::kTable, 1);
  EXPECT_FALSE(shows("muted"));
  ASSERT_TRUE(open('O'));
  type("2");
  close_choice(chat);
  beat_chat(chat, testing::kTable, 1);
  EXPECT_EQ(received_line(1), padded("muted"));
}

}  // namespace
}  // namespace game::chat
