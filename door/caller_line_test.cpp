/*
 * Runs CallerLine over a real connected socket pair, with the test playing the client on the far
 * descriptor. Raw client bytes go in, and the tests compare the keys that come out and the bytes
 * the door sent back. Reading the client's end blocks until the door has sent something, so the
 * test that must answer in the middle of a call plays the client on a thread.
 */
#include "door/caller_line.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "door/rip_query.h"

namespace {

using namespace std::string_literals;

// The door's end and the client's end of a connected socket.
struct SocketPair {
  SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
  // FdCallerIo leaves its descriptors open, so the pair closes them; -1 marks an end already
  // closed.
  ~SocketPair() {
    for (int fd : fds) if (fd >= 0) ::close(fd);
  }
  void client_sends(const std::string& bytes) const {
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // One read takes what is queued, up to 4096 bytes, so several sends by the door may come back as
  // one string.
  std::string client_reads() const {
    char buffer[4096];
    ssize_t got = ::read(fds[1], buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
  }
  void client_hangs_up() {
    ::close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

// One descriptor serves both directions, and the pair must outlive the line that uses it.
door::CallerLine telnet_line(const SocketPair& pair, door::Charset charset = door::Charset::Cp437) {
  return door::CallerLine(std::make_unique<door::FdCallerIo>(pair.fds[0], pair.fds[0], true), true,
                          charset);
}

std::string keys_until_quiet(door::CallerLine& line) {
  std::string keys;
  door::Key key;
  while (line.next_key(key, 50) == door::LineState::Ok) keys += key.typed();
  return keys;
}

TEST(CallerLineTest, TelnetSocketOffersAnswersAndDeliversOnlyKeys) {
  SocketPair pair;
  door::CallerLine line = telnet_line(pair);
  ASSERT_EQ(line.open(), door::LineState::Ok);
  // The s suffix keeps the zero bytes, at which a plain literal would end.
  EXPECT_EQ(pair.client_reads(),
            "\xff\xfb\x01\xff\xfb\x03\xff\xfb\x00\xff\xfd\x03\xff\xfd\x00\xff\xfd\x1f"s);

  // CR NUL and CR LF each arrive as a single CR. The window report between the typed keys yields
  // none itself; its 00 18 is the 24 rows checked below.
  pair.client_sends("\xff\xfd\x01\xff\xfb\x1f\xff\xfb\x18" "y\r\0\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0n\r\n"s);
  EXPECT_EQ(keys_until_quiet(line), "y\rn\r");
  // TTYPE refused; ECHO already on and NAWS asked for, so not answered again.
  EXPECT_EQ(pair.client_reads(), "\xff\xfe\x18");
  EXPECT_EQ(line.window_rows(), 24);
}

TEST(CallerLineTest, OutputDoublesIacAndTranslatesToUtf8BySetting) {
  SocketPair pair;
  door::CallerLine cp437 = telnet_line(pair);
  ASSERT_EQ(cp437.send("A\xff\x03"), door::LineState::Ok);
  EXPECT_EQ(pair.client_reads(), "A\xff\xff\x03");

  door::CallerLine utf8 = telnet_line(pair, door::Charset::Utf8);
  // The escape sequence passes unchanged, while 0xFF has become a no-break space before telnet
  // escaping sees it, so nothing is doubled.
  ASSERT_EQ(utf8.send("\x1b[0m\xc9\x03\xff"), door::LineState::Ok);
  EXPECT_EQ(pair.client_reads(), "\x1b[0m╔♥\u00a0");
  pair.client_sends("caf\xc3\xa9\r\n");
  EXPECT_EQ(keys_until_quiet(utf8), "caf\x82\r");
}

TEST(CallerLineTest, WaitEndsQuietWhenNothingComesAndHangupWhenTheClientLeaves) {
  SocketPair pair;
  door::CallerLine line = telnet_line(pair);
  door::Key key;
  pair.client_sends("\xff\xf1");  // a NOP alone is no key
  // The command makes fill return Ok with no key, and the wait goes on until its 30 ms are used
  // up.
  EXPECT_EQ(line.next_key(key, 30), door::LineState::Quiet);
  pair.client_hangs_up();
  EXPECT_EQ(line.next_key(key, 1000), door::LineState::Hangup);
  EXPECT_EQ(line.send("anyone?"), door::LineState::Hangup);
}

TEST(CallerLineTest, RipTerminalIsRecognisedByItsAnswer) {
  SocketPair pair;
  door::CallerLine line = telnet_line(pair);
  // The query goes out and its answer is awaited within one call, hence the second thread. The x
  // and k around the answer are dropped with it, as the Quiet at the end shows.
  std::thread client([&] {
    std::string query = pair.client_reads();
    if (query.find("\x1b[!") != std::string::npos) pair.client_sends("xRIPSCRIP015400k");
  });
  door::LineState state;
  EXPECT_TRUE(door::terminal_speaks_rip(line, 2000, state));
  EXPECT_EQ(state, door::LineState::Ok);
  client.join();
  door::Key key;
  EXPECT_EQ(line.next_key(key, 30), door::LineState::Quiet);  // the answer is no key
}

TEST(CallerLineTest, SilentTerminalIsNoRipTerminal) {
  SocketPair pair;
  door::CallerLine line = telnet_line(pair);
  door::LineState state;
  EXPECT_FALSE(door::terminal_speaks_rip(line, 100, state));
  // Silence is no line error: the return value tells about RIP, the state about the line.
  EXPECT_EQ(state, door::LineState::Ok);
  EXPECT_EQ(pair.client_reads(), "\r\x1b[!\x1b[0m\r");
}

TEST(CallerLineTest, RipAnswerNeedsThePrefixAndSixDigits) {
  // Carriage returns around the answer do no harm; four digits are too few, and a cursor position
  // report is not an answer.
  EXPECT_TRUE(door::is_rip_answer("RIPSCRIP015410"));
  EXPECT_TRUE(door::is_rip_answer("\rRIPSCRIP015400\r"));
  EXPECT_FALSE(door::is_rip_answer("RIPSCRIP0154"));
  EXPECT_FALSE(door::is_rip_answer("\x1b[24;80R"));
}

}  // namespace
