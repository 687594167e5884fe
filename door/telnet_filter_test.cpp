/*
 * Feeds raw byte strings to TelnetFilter and compares what comes back: data bytes, negotiation
 * answers and window rows. The table cases each get a fresh filter and call opening() first,
 * because the expected answers depend on the options that call marks as asked. Another test sends
 * its input one byte at a time, so parsing cannot depend on where a read ends. The rest check the
 * opening itself, the doubling of 255 on output, and a filter without telnet.
 */
#include "door/telnet_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes ints so that values above 127 and embedded zeros can be listed; a C string would end at
// the first zero.
std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out += static_cast<char>(b);
  return out;
}

constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240,
              NOP = 241, ECHO = 1, SGA = 3, NAWS = 31, TTYPE = 24, BINARY = 0;

struct Case {
  const char* what;
  std::string in;
  std::string keys;
  std::string replies;
};

TEST(TelnetFilterTest, NegotiationNeverBecomesKeysAndIsAnsweredOnce) {
  const Case cases[] = {
      {"plain text", "bet 50", "bet 50", ""},
      {"IAC IAC is a data 255", bytes({'a', IAC, IAC, 'b'}), bytes({'a', 255, 'b'}), ""},
      {"line ends are data", bytes({'y', '\r', 0, '\n'}), bytes({'y', '\r', 0, '\n'}), ""},
      {"client agrees to what the door offered", bytes({IAC, DO, ECHO, IAC, DO, SGA, IAC, WILL, SGA}),
       "", ""},
      {"unknown DO is refused", bytes({IAC, DO, 39, 'x'}), "x", bytes({IAC, WONT, 39})},
      {"unknown WILL is refused", bytes({IAC, WILL, TTYPE}), "", bytes({IAC, DONT, TTYPE})},
      {"WONT NAWS is acknowledged once", bytes({IAC, WONT, NAWS, IAC, WONT, NAWS}), "",
       bytes({IAC, DONT, NAWS})},
      {"DONT ECHO turns echo off once", bytes({IAC, DONT, ECHO, IAC, DONT, ECHO}), "",
       bytes({IAC, WONT, ECHO})},
      {"WONT BINARY is acknowledged once", bytes({IAC, WONT, BINARY, IAC, WONT, BINARY}), "",
       bytes({IAC, DONT, BINARY})},
      {"subnegotiation is swallowed, IAC IAC inside too",
       bytes({'a', IAC, SB, TTYPE, 0, 'X', IAC, IAC, 'T', IAC, SE, 'b'}), "ab", ""},
      {"SGA byte 3 is not Ctrl-C", bytes({IAC, DO, SGA}), "", ""},
      {"commands without option vanish", bytes({'a', IAC, NOP, 'b'}), "ab", ""},
      {"command between CR and LF", bytes({'\r', IAC, NOP, '\n', 'k'}), "\r\nk", ""},
  };
  for (const Case& c : cases) {
    door::TelnetFilter filter(true);
    // Marks ECHO, SGA, BINARY and NAWS as asked, which is why agreeing to them expects silence.
    // The first WONT NAWS then turns an asked option off and earns one IAC DONT NAWS; the second
    // changes nothing.
    filter.opening();
    std::string keys, replies;
    filter.feed(c.in, keys, replies);
    EXPECT_EQ(keys, c.keys) << c.what;
    EXPECT_EQ(replies, c.replies) << c.what;
  }
}

TEST(TelnetFilterTest, CommandsSplitAcrossReadsStillParse) {
  door::TelnetFilter filter(true);
  filter.opening();
  std::string all = bytes({'h', IAC, WILL, NAWS, IAC, SB, NAWS, 0, 80, 0, 24, IAC, SE, 'i', '\r', 0});
  std::string keys, replies;
  // The half-read command must survive in the filter between calls, for example from IAC to WILL,
  // while keys and replies grow because feed() appends.
  for (char ch : all) filter.feed(std::string(1, ch), keys, replies);
  EXPECT_EQ(keys, bytes({'h', 'i', '\r', 0}));
  EXPECT_EQ(replies, "");  // NAWS was asked for in the opening
  EXPECT_EQ(filter.window_rows(), 24);
}

// The rows of the caller's window from the client's size reports.
TEST(TelnetFilterTest, WindowRowsComeFromTheLastSizeReport) {
  struct RowsCase {
    const char* what;
    std::string in;
    int rows;
  };
  // The height is high byte times 256 plus low byte, so 1, 2 gives 258. A doubled 255 counts as
  // one byte of the four a report needs; three or five bytes leave the rows at 0.
  const RowsCase cases[] = {
      {"80x24", bytes({IAC, WILL, NAWS, IAC, SB, NAWS, 0, 80, 0, 24, IAC, SE}), 24},
      {"132x50 without the WILL", bytes({IAC, SB, NAWS, 0, 132, 0, 50, IAC, SE}), 50},
      {"a height of 255 comes doubled", bytes({IAC, SB, NAWS, 0, 80, 0, IAC, IAC, IAC, SE}), 255},
      {"a width of 255 too", bytes({IAC, SB, NAWS, 0, IAC, IAC, 0, 25, IAC, SE}), 25},
      {"the high byte counts", bytes({IAC, SB, NAWS, 0, 80, 1, 2, IAC, SE}), 258},
      {"0 means not known", bytes({IAC, SB, NAWS, 0, 80, 0, 0, IAC, SE}), 0},
      {"a report cut short", bytes({IAC, SB, NAWS, 0, 80, 0, IAC, SE}), 0},
      {"a report too long", bytes({IAC, SB, NAWS, 0, 80, 0, 24, 7, IAC, SE}), 0},
      {"the last report wins",
       bytes({IAC, SB, NAWS, 0, 80, 0, 24, IAC, SE, 'k', IAC, SB, NAWS, 0, 80, 0, 30, IAC, SE}), 30},
      {"refused, the size is not taken", bytes({IAC, WONT, NAWS, IAC, SB, NAWS, 0, 80, 0, 24, IAC, SE}),
       0},
      {"another option's subnegotiation", bytes({IAC, SB, TTYPE, 0, 80, 0, 24, IAC, SE}), 0},
  };
  for (const RowsCase& c : cases) {
    door::TelnetFilter filter(true);
    filter.opening();
    std::string keys, replies;
    filter.feed(c.in, keys, replies);
    EXPECT_EQ(filter.window_rows(), c.rows) << c.what;
    // The std::string makes this compare text, not pointers. The label selects the expected data,
    // so renaming that case means changing it here too.
    EXPECT_EQ(keys, c.what == std::string("the last report wins") ? "k" : "") << c.what;
  }
}

TEST(TelnetFilterTest, OpeningOffersEchoAndGoAheadSuppressionAndAsksTheWindowSize) {
  door::TelnetFilter filter(true);
  // Compared as one string, so the order of the offers is fixed too.
  EXPECT_EQ(filter.opening(), bytes({IAC, WILL, ECHO, IAC, WILL, SGA, IAC, WILL, BINARY, IAC, DO,
                                     SGA, IAC, DO, BINARY, IAC, DO, NAWS}));
}

TEST(TelnetFilterTest, WithoutTelnetEveryByteIsData) {
  door::TelnetFilter filter(false);
  EXPECT_EQ(filter.opening(), "");
  std::string keys, replies;
  // With telnet on, IAC DO 'a' would be taken as a command and not show up in the keys.
  filter.feed(bytes({IAC, DO, 'a', '\r', '\n'}), keys, replies);
  EXPECT_EQ(keys, bytes({IAC, DO, 'a', '\r', '\n'}));
  EXPECT_EQ(replies, "");
  EXPECT_EQ(filter.escape(bytes({IAC})), bytes({IAC}));
}

TEST(TelnetFilterTest, OutgoingByte255IsDoubled) {
  door::TelnetFilter filter(true);
  EXPECT_EQ(filter.escape(bytes({'a', 255, 'b', 255})), bytes({'a', 255, 255, 'b', 255, 255}));
  EXPECT_EQ(filter.escape("plain"), "plain");
}

}  // namespace
