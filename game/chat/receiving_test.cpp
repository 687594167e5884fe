/*
 * Checks which messages reach the caller in seat 1 and in what form. Each test sends through the
 * store as another seat's node would, scans, and then looks at the raw output or the screen built
 * from it. The fixture keeps the seen counters and the mute list between scans, so the order of
 * send, sit_down and scan decides what counts as new.
 */
#include "game/chat/receiving.h"

#include "game/chat/chat_fixture.h"

namespace game::chat {
namespace {

// The caller sits in seat 1 of table 1; the other seats' nodes write.
class ReceivingTest : public testing::ChatTest {
 protected:
  // Takes the counters as they stand, so whatever a test sends before this call counts as seen.
  void sit_down(std::uint8_t graphics = door::kGraphicsAnsi) {
    start(graphics);
    INITCHAT(testing::kTable, 1, seen);
  }
  void scan() { SCANCHAT(testing::kTable, 1, seen, offlist); }
  static void send(std::uint8_t sender, const std::string& line1, const std::string& line2 = "") {
    store::SENDCHAT(testing::kTable, sender, 1, line1, line2);
  }

  LastSeen seen{};
  SeatFlags offlist{};
};

TEST_F(ReceivingTest, MessagesLeftBeforeSittingDownAreNeverShownTheNextOneIs) {
  store::WRITEFIRSTCHAT();
  send(2, "for the last", "one in seat 1");
  sit_down();
  scan();
  EXPECT_EQ(line->output, "") << "seed and old messages count as seen";

  send(2, "Hi", "there");
  scan();
  EXPECT_NE(screen().find("Message from seat 2:").first, 0);
  EXPECT_EQ(received_line(1), padded("Hi"));
  EXPECT_EQ(received_line(2), padded("there"));

  // Emptied so that anything the second scan drew would stand out from the first scan's output.
  line->output.clear();
  scan();
  EXPECT_EQ(line->output, "") << "a message is shown once";
}

TEST_F(ReceivingTest, OnlyTheLatestOfEachSeatInSeatOrder) {
  sit_down();
  // Sent out of seat order, 4 before 2, so that output in order of arrival would fail the checks
  // below.
  send(4, "first of four");
  send(4, "second of four");
  send(2, "from two");
  send(5, "to seat five's own", "");
  // These two differ from a message for the caller in one part of the key each: the receiving
  // seat, then the table.
  store::SENDCHAT(testing::kTable, 3, 2, "not for seat 1", "");
  store::SENDCHAT(2, 3, 1, "another table", "");
  scan();
  const std::string& out = line->output;
  EXPECT_EQ(out.find("first of four"), std::string::npos);
  EXPECT_EQ(out.find("not for seat 1"), std::string::npos);
  EXPECT_EQ(out.find("another table"), std::string::npos);
  ASSERT_NE(out.find("from two"), std::string::npos);
  EXPECT_LT(out.find("from two"), out.find("second of four"));
  EXPECT_LT(out.find("second of four"), out.find("to seat five"));
}

TEST_F(ReceivingTest, AMutedSeatIsSkippedUntilUnmutedThenOnlyANewerMessageShows) {
  send(2, "before muting");
  sit_down();
  offlist[2] = 1;
  scan();
  EXPECT_EQ(line->output, "");
  offlist[2] = 0;
  scan();
  EXPECT_EQ(line->output, "") << "nothing newer than what was seen";

  offlist[2] = 1;
  // Both messages from seat 2 share one record, so the second overwrites the first and is the only
  // one left to show after unmuting.
  send(2, "while muted 1");
  send(3, "seat 3 is heard");
  send(2, "while muted 2");
  scan();
  EXPECT_FALSE(shows("while muted"));
  EXPECT_TRUE(shows("seat 3 is heard"));
  offlist[2] = 0;
  scan();
  EXPECT_FALSE(shows("while muted 1"));
  EXPECT_EQ(received_line(1), padded("while muted 2"));
}

TEST_F(ReceivingTest, TheCounterWrapsAndTheMessageIsStillShown) {
  send(3, "first");
  // Set before sit_down so that 255 is the value remembered; the next send then steps the counter
  // to 0, which is smaller yet still has to count as new.
  set_counter(3, 1, 255);
  sit_down();
  send(3, "after the wrap");
  EXPECT_EQ(record(3, 1).FLAG1, 0);
  scan();
  EXPECT_EQ(received_line(1), padded("after the wrap"));
}

// Whatever another program left in the shared file, the caller's terminal
// gets printable text in whole lines of 21.
TEST_F(ReceivingTest, HostileLinesArriveAsPrintableText) {
  const std::string hostile1 = "\x1b[2J\x1b[31mred\a";
  // Bars, an exclamation mark and a backslash are printable but have a meaning in RIP, so the RIP
  // pass also checks that the output still parses as valid commands.
  const std::string hostile2 = "\x1b[1;1H|1K!|\\\r\n";
  for (const std::uint8_t graphics : {door::kGraphicsAnsi, door::kGraphicsRip}) {
    SCOPED_TRACE(graphics);
    sit_down(graphics);
    send(2, hostile1, hostile2);
    scan();
    const std::string& out = line->output;
    EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[31m"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[1;1H"), std::string::npos);
    EXPECT_EQ(out.find('\a'), std::string::npos);
    if (graphics == door::kGraphicsRip) {
      expect_valid_rip(out);
      EXPECT_NE(out.find("?[2J?[31mred?"), std::string::npos) << out;
    } else {
      EXPECT_EQ(screen().faults(), std::vector<std::string>{});
      EXPECT_EQ(received_line(1), padded("?[2J?[31mred?"));
      // Only the escape, carriage return and line feed turn into question marks; the printable
      // characters between them stay, and the 14 characters are padded to 21.
      EXPECT_EQ(received_line(2), padded("?[1;1H|1K!|\\??"));
    }
  }
}

TEST_F(ReceivingTest, RipLinesArePaddedTo21) {
  sit_down(door::kGraphicsRip);
  send(5, "Hi", "");
  scan();
  bool first = false;
  bool second = false;
  // Looks for each line as the whole text of a command, so "Hi" without its 19 blanks would not
  // match, and the empty second line must arrive as 21 blanks.
  for (const auto& command : screens::rip::check::parse(line->output).commands) {
    first = first || command.text == padded("Hi");
    second = second || command.text == padded("");
  }
  EXPECT_TRUE(first && second) << line->output;
}

}  // namespace
}  // namespace game::chat
