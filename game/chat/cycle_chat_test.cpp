#include "game/chat/cycle_chat.h"

#include "game/chat/chat_fixture.h"

namespace game::chat {
namespace {

// The caller sits in seat 1; seat 2 is taken by another caller.
class CycleChatTest : public testing::ChatTest {
 protected:
  void pass(char key, std::int16_t player_count = 2, std::int32_t seconds = 10) {
    chat_pass(chat, testing::kTable, 1, key, player_count, others, screens::TIMESTAMP() + seconds);
  }

  ChatState chat;
  SeatFlags others{0, 0, 1, 0, 0, 0};
};

TEST_F(CycleChatTest, TheStartForgetsTheLastVisitAndWhatWaitsForTheSeat) {
  store::SENDCHAT(testing::kTable, 2, 1, "left before", "");
  start(door::kGraphicsAnsi);
  chat.OFFLIST[2] = 1;
  chat.typing = true;
  chat.counter_a = 2;
  screens::unit.SC1 = "half a message";
  start_chat(chat, testing::kTable, 1);
  EXPECT_EQ(chat.OFFLIST, SeatFlags{});
  EXPECT_FALSE(chat.typing);
  EXPECT_EQ(chat.counter_a, 0);
  EXPECT_EQ(screens::unit.SC1, screens::BLANKSTRING21());
  beat_chat(chat, testing::kTable, 1);
  EXPECT_EQ(line->output, "");
}

TEST_F(CycleChatTest, AloneAtTheTableCAndONothingOpens) {
  start(door::kGraphicsAnsi, "2");
  start_chat(chat, testing::kTable, 1);
  pass('C', 1);
  pass('O', 1);
  EXPECT_EQ(line->output, "");
  EXPECT_EQ(line->input, "2") << "no key was read";
  EXPECT_FALSE(chat.typing);
  EXPECT_EQ(chat.OFFLIST, SeatFlags{});
}

// While a message is typed every pass goes on with it, 'C' and 'O' are text
// like any other letter, and messages for the caller wait until it is sent.
TEST_F(CycleChatTest, TypingGoesOnOverSeveralPassesAndHoldsBackIncomingMessages) {
  start(door::kGraphicsAnsi, "2C");
  start_chat(chat, testing::kTable, 1);
  pass('C', 2, 1);
  ASSERT_TRUE(chat.typing);
  store::SENDCHAT(testing::kTable, 2, 1, "first", "");
  store::SENDCHAT(testing::kTable, 2, 1, "second", "");
  beat_chat(chat, testing::kTable, 1);
  EXPECT_FALSE(shows("second")) << "not read while typing";

  line->input = "O\r";
  pass(0, 2, 1);
  EXPECT_TRUE(chat.typing);
  line->input = "C\r";
  pass('C');
  EXPECT_FALSE(chat.typing);
  EXPECT_EQ(chat.OFFLIST, SeatFlags{});
  EXPECT_EQ(record(1, 2).LINE1, padded("CO"));
  EXPECT_EQ(record(1, 2).LINE2, padded("C"));

  beat_chat(chat, testing::kTable, 1);
  EXPECT_FALSE(shows("first"));
  EXPECT_EQ(received_line(1), padded("second"));
}

TEST_F(CycleChatTest, OMutesASeatUntilItIsUnmuted) {
  start(door::kGraphicsAnsi, "2");
  start_chat(chat, testing::kTable, 1);
  pass('O', 2, 1);
  EXPECT_EQ(chat.OFFLIST[2], 1);
  store::SENDCHAT(testing::kTable, 2, 1, "muted", "");
  beat_chat(chat, testing::kTable, 1);
  EXPECT_FALSE(shows("muted"));
  line->input = "2";
  pass('O', 2, 1);
  beat_chat(chat, testing::kTable, 1);
  EXPECT_EQ(received_line(1), padded("muted"));
}

}  // namespace
}  // namespace game::chat
