/*
 * Runs the kit through its public calls and checks what the caller, the console and the exit code
 * show. Tests that return use start_on_memory, and the line it hands back belongs to the kit's one
 * process-wide visit until the next start_door replaces it. Each ending leaves through
 * base::Halt(0), so the endings run as death tests: a child process plays the visit, and the
 * parent matches its exit code and standard error. In those children an exit code of 7 or 8 means
 * the kit returned where it had to end, or started with wrong values.
 */
#include "door/door_driver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "base/caller_notice.h"
#include "base/halt.h"

namespace {

// The caller's names are already in upper case, since start_door copies them as they stand, while
// the sysop's are in mixed case because it converts those. The comm type keeps its default; tests
// that want telnet handling set Socket themselves.
door::VisitSetup remote_caller(door::Emulation emulation = door::Emulation::Ansi) {
  door::VisitSetup setup;
  setup.settings.bbs_name = "Lucky Seven";
  setup.settings.sysop_first_name = "Jane";
  setup.settings.sysop_last_name = "Doe";
  setup.caller.user_first_name = "JOHN";
  setup.caller.user_last_name = "PUBLIC";
  setup.caller.node = 3;
  setup.caller.seconds_left = 45 * 60;
  setup.caller.emulation = emulation;
  return setup;
}

// Starts the kit on scripted keys; returns the captured output.
door::MemoryCallerIo& start_on_memory(const door::VisitSetup& setup, std::string keys = {}) {
  // The reference is taken before the move, as `io` is empty afterwards. It stays good only until
  // the next start_door, which replaces the line.
  auto io = std::make_unique<door::MemoryCallerIo>(std::move(keys));
  door::MemoryCallerIo& memory = *io;
  door::start_door(setup, std::move(io));
  return memory;
}

TEST(DoorDriverTest, StartFillsTheKitValues) {
  door::VisitSetup setup = remote_caller();
  // Half a minute over 45: the minutes shown stay 45 however slowly the
  // test runs up to the check.
  setup.caller.seconds_left += 30;
  start_on_memory(setup);
  EXPECT_EQ(door::kit.USER_FIRST_NAME, "JOHN");
  EXPECT_EQ(door::kit.USER_LAST_NAME, "PUBLIC");
  EXPECT_EQ(door::kit.SYSOP_FIRST_NAME, "JANE");
  EXPECT_EQ(door::kit.SYSOP_LAST_NAME, "DOE");
  EXPECT_EQ(door::kit.node, 3);
  EXPECT_TRUE(door::kit.STATLINE);
  EXPECT_FALSE(door::kit.ESMOK);
  // minutes_left rounds down: 2,730 seconds give 45, and still do until fewer than 2,700 are left.
  // The clock starts before the terminal queries, so their waits count against the 30 spare
  // seconds.
  EXPECT_EQ(door::minutes_left(), 45);
}

// What the fatal path tells the caller comes after the screen so far, on a
// line of its own, once.
TEST(DoorDriverTest, TheFatalPathsWordReachesTheCallerAfterTheScreen) {
  door::VisitSetup setup = remote_caller();
  // Local mode asks the terminal nothing, so no query stands between the start and the text.
  setup.local = true;
  door::MemoryCallerIo& memory = start_on_memory(setup);
  door::SWRITE("table");
  base::tell_caller("(*** gone ***)");
  // The first notice set visit.ending, so this one returns before it sends anything. The flag
  // stays set until the next start_door clears it.
  base::tell_caller("(*** again ***)");
  EXPECT_NE(memory.output.find("table\r\n(*** gone ***)\r\n"), std::string::npos) << memory.output;
  EXPECT_EQ(memory.output.find("again"), std::string::npos);
}

// Covers the order in which start_door decides: a forced mode first, then local mode, which takes
// the drop file's mode unasked, and only then the query. A remote caller is asked unless the drop
// file already says RIP; silence leaves the drop file's mode in place.
TEST(DoorDriverTest, GraphicsFromSettingDropFileAndTerminal) {
  using door::Emulation;
  using door::ForcedGraphics;
  struct Case {
    const char* what;
    ForcedGraphics forced;
    Emulation emulation;
    bool local;
    std::uint8_t graphics;
    // Whether the RIP query may show up in the output; without this check a needless query would
    // pass unnoticed, as the silent terminal leaves GRAPHICS the same.
    bool queried;
  };
  const Case cases[] = {
      {"drop file ANSI, silent terminal", ForcedGraphics::Auto, Emulation::Ansi, false, 3, true},
      {"drop file RIP needs no query", ForcedGraphics::Auto, Emulation::Rip, false, 5, false},
      {"drop file ASCII stays ASCII", ForcedGraphics::Auto, Emulation::Ascii, false, 1, true},
      {"drop file Avatar", ForcedGraphics::Auto, Emulation::Avatar, false, 2, true},
      {"best available is ANSI", ForcedGraphics::Auto, Emulation::Best, false, 3, true},
      {"forced RIP over ASCII", ForcedGraphics::Rip, Emulation::Ascii, false, 5, false},
      {"forced ANSI over RIP", ForcedGraphics::Ansi, Emulation::Rip, false, 3, false},
      {"local ANSI is not queried", ForcedGraphics::Auto, Emulation::Ansi, true, 3, false},
      {"local RIP from the drop file", ForcedGraphics::Auto, Emulation::Rip, true, 5, false},
  };
  for (const Case& c : cases) {
    door::VisitSetup setup = remote_caller(c.emulation);
    setup.settings.graphics = c.forced;
    setup.local = c.local;
    door::MemoryCallerIo& memory = start_on_memory(setup);
    EXPECT_EQ(door::kit.GRAPHICS, c.graphics) << c.what;
    EXPECT_EQ(memory.output.find("\x1b[!") != std::string::npos, c.queried) << c.what;
  }
}

// start_door blocks while it waits for the RIP answer, so the caller's side needs a thread of its
// own, running before the start.
TEST(DoorDriverTest, RipAnswerOverTelnetSocketSetsRip) {
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  std::thread client([&] {
    char buffer[256];
    std::string seen;
    // The telnet offers come ahead of the query, and a read may split it, so the bytes are
    // gathered until the whole query is seen. A read that fails or finds the end leaves the loop,
    // so the join cannot hang on it.
    while (seen.find("\x1b[!") == std::string::npos) {
      ssize_t got = ::read(fds[1], buffer, sizeof buffer);
      if (got <= 0) return;
      seen.append(buffer, static_cast<std::size_t>(got));
    }
    ::write(fds[1], "RIPSCRIP015410", 14);
  });
  door::VisitSetup setup = remote_caller(door::Emulation::Ansi);
  setup.caller.comm = door::CommType::Socket;
  door::start_door(setup, std::make_unique<door::FdCallerIo>(fds[0], fds[0], true));
  client.join();
  EXPECT_EQ(door::kit.GRAPHICS, door::kGraphicsRip);
  ::close(fds[1]);
}

// A RIP caller's output is held but not compared with a picture of the screen, so the bytes come
// out exactly as the calls made them. On an ANSI line the screen layer could send something
// shorter.
TEST(DoorDriverTest, ScreenCommandsBecomeAnsiSequences) {
  door::MemoryCallerIo& memory = start_on_memory(remote_caller(door::Emulation::Rip));
  memory.output.clear();
  // Bright is split off the colour number: 14 is 8 + 6, which gives attribute 1 and foreground 33,
  // and background 1 gives 44.
  door::SET_COLOR(14, 1);
  door::SET_COLOR(7, 0);
  // The 16 becomes attribute 5 (blink) and the remaining 4 foreground 31. Each sequence starts
  // with 0, so the blink does not leak into the next colour.
  door::SET_COLOR(4 + 16, 2);
  // Column comes first here but row first in the sequence: (10, 5) becomes 5;10.
  door::SGOTO_XY(10, 5);
  door::SWRITE("Bet:");
  door::SWRITELN(" 50");
  EXPECT_EQ(memory.output, "") << "held until the caller is waited for";
  door::poll_key(1);
  EXPECT_EQ(memory.output,
            "\x1b[0;1;33;44m\x1b[0;37;40m\x1b[0;5;31;42m\x1b[5;10HBet: 50\r\n");
}

TEST(DoorDriverTest, EachUpdateGoesOutInOneWriteAndAnUnchangedAnsiScreenInNone) {
  struct Case {
    const char* what;
    door::Emulation emulation;
    bool resent;  // the same drawing again is sent again
  };
  const Case cases[] = {
      {"ANSI, only the changes", door::Emulation::Ansi, false},
      {"RIP, held whole", door::Emulation::Rip, true},
  };
  for (const Case& c : cases) {
    door::VisitSetup setup = remote_caller(c.emulation);
    // Forcing the mode keeps the RIP query out of the start.
    setup.settings.graphics = c.emulation == door::Emulation::Rip ? door::ForcedGraphics::Rip
                                                                   : door::ForcedGraphics::Ansi;
    door::MemoryCallerIo& memory = start_on_memory(setup);
    // The clear screen gives the ANSI layer a known screen to compare with; the second drawing
    // repeats it, and must still come out as no change.
    const auto draw = [] {
      door::SET_COLOR(7, 0);
      door::SWRITE("\x1b[2J");
      door::SGOTO_XY(10, 5);
      door::SET_COLOR(14, 1);
      door::SWRITE("Bet:");
      door::SWRITELN(" 50");
      door::SWRITE("!|c02");
    };
    draw();
    // Counted after drawing: the few bytes drawn are far below the 16 KiB that would send them
    // early, so the next send is the one poll_key causes.
    const int before = memory.sends;
    door::poll_key(1);
    EXPECT_EQ(memory.sends, before + 1) << c.what;
    EXPECT_NE(memory.output.find("Bet: 50"), std::string::npos) << c.what;
    draw();
    door::poll_key(1);
    // For ANSI the second take is empty and flush_screen skips the write, so the count stays at
    // one more than before; RIP sends the same commands again, which makes two.
    EXPECT_EQ(memory.sends, before + (c.resent ? 2 : 1)) << c.what;
  }
}

TEST(DoorDriverTest, APauseComesAfterTheCallerWasSentWhatWasDrawn) {
  door::VisitSetup setup = remote_caller(door::Emulation::Ansi);
  setup.settings.graphics = door::ForcedGraphics::Ansi;
  door::MemoryCallerIo& memory = start_on_memory(setup);
  door::SWRITE("\x1b[2JDealer: 17");
  // pause_ms flushes before it waits. Otherwise the text would stay held until the next wait for a
  // key, and the caller would look at the old screen during the pause.
  door::pause_ms(1);
  EXPECT_NE(memory.output.find("Dealer: 17"), std::string::npos);
}

TEST(DoorDriverTest, KeysArriveInOrderAndPollingFindsNothingWhenIdle) {
  // RIP from the drop file means neither the RIP query nor the rows query runs, so nothing at the
  // start reads the scripted keys.
  start_on_memory(remote_caller(door::Emulation::Rip), "y\r\n5");
  EXPECT_EQ(door::wait_key(), door::character_key('y'));
  // CR and LF together make one Enter; a second one would turn up in place of the 5 below.
  EXPECT_EQ(door::wait_key().kind, door::KeyKind::Enter);
  EXPECT_EQ(door::poll_key(), std::optional<door::Key>(door::character_key('5')));
  // Running out of scripted keys has to count as a quiet line: poll_key ends the visit on any
  // state other than Ok and Quiet.
  EXPECT_EQ(door::poll_key(), std::nullopt);
}

// Every send goes to standard error too, so a death test sees the order.
class StderrIo : public door::CallerIo {
 public:
  // The brackets show where each write starts and stops. The length is passed along because a
  // string_view need not end in a zero byte.
  door::LineState send(std::string_view bytes) override {
    std::fprintf(stderr, "[caller:%.*s]", static_cast<int>(bytes.size()), bytes.data());
    return door::LineState::Ok;
  }
  // The line stays quiet and never hangs up, so only the clocks and signals can end a visit on it.
  // Sleeping at most 50 ms spares the processor and still brings the kit back soon to look at
  // them.
  door::LineState receive(std::string&, int real_ms) override {
    if (real_ms > 0) usleep(static_cast<useconds_t>(std::min(real_ms, 50)) * 1000);
    return door::LineState::Quiet;
  }
};

void game_exit_procedure() { std::fputs("[game exit]", stderr); }

// The kit installs its exit procedure once per process, at the first start, and the order checked
// here needs the game's to be in place before that. GoogleTest runs suites whose names end in
// DeathTest first, and the starts in them happen in children, so the parent has not installed it
// yet. Local mode matters too: only then does the shutdown write the colour reset and cursor move
// matched here.
TEST(DoorDriverDeathTest, KitShutdownRunsBeforeTheGameExitProcedure) {
  EXPECT_EXIT(
      {
        base::install_exit_proc(game_exit_procedure);  // start-up installs it first
        door::VisitSetup setup = remote_caller();
        setup.local = true;
        door::start_door(setup, std::make_unique<StderrIo>());
        base::Halt(0);
      },
      testing::ExitedWithCode(0), "\\[caller:\x1b\\[0m\x1b\\[999;1H\r\n\\]\\[game exit\\]$");
}

// The loss shows up on reading: wait_key gets a hang-up from the line. The anchored pattern also
// proves that the console gets this one message and nothing else.
TEST(DoorDriverDeathTest, ClosedSocketIsCarrierLoss) {
  EXPECT_EXIT(
      {
        int fds[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        door::VisitSetup setup = remote_caller(door::Emulation::Rip);
        setup.caller.comm = door::CommType::Socket;
        door::start_door(setup, std::make_unique<door::FdCallerIo>(fds[0], fds[0], true));
        ::close(fds[1]);
        door::wait_key();
        std::exit(7);
      },
      testing::ExitedWithCode(0), "^Carrier Dropped, returning to BBS.\n$");
}

// The loop never waits for a key, so the loss can only show up on writing. Each line is 21 bytes
// and is held, and after some 780 of them the total passes 16 KiB; send then flushes early and
// meets the closed socket.
TEST(DoorDriverDeathTest, WritingToAGoneCallerIsCarrierLoss) {
  EXPECT_EXIT(
      {
        int fds[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        door::VisitSetup setup = remote_caller(door::Emulation::Rip);
        setup.caller.comm = door::CommType::Socket;
        door::start_door(setup, std::make_unique<door::FdCallerIo>(fds[0], fds[0], true));
        ::close(fds[1]);
        for (;;) door::SWRITELN("Dealer shows an ace");
      },
      testing::ExitedWithCode(0), "^Carrier Dropped, returning to BBS.\n$");
}

// start_door installs the signal handling first, so the raised signal is only noted, and wait_key
// finds it in end_when_due before it waits. The anchor in the SIGHUP pattern proves the caller is
// sent nothing, while SIGTERM is announced to him.
TEST(DoorDriverDeathTest, StopSignalsEndTheWait) {
  struct Case {
    int signal;
    const char* message;
  };
  const Case cases[] = {
      {SIGHUP, "^Carrier Dropped, returning to BBS.\n$"},
      {SIGTERM, "\\[caller:\r\n\\(\\*\\*\\* Node shut down, returning to BBS \\*\\*\\*\\)\r\n\\]"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          door::start_door(remote_caller(door::Emulation::Rip), std::make_unique<StderrIo>());
          std::raise(c.signal);
          door::wait_key();
          std::exit(7);
        },
        testing::ExitedWithCode(0), c.message);
  }
}

TEST(DoorDriverDeathTest, TimeLeftIsEnforcedInWaitsAndStatus) {
  const char* message =
      "\\[caller:\r\n\\(\\*\\*\\* Time limit exceeded \\*\\*\\*\\)\r\n\\]"
      "\\(\\*\\*\\* Time limit exceeded \\*\\*\\*\\)\n$";
  EXPECT_EXIT(
      {
        door::VisitSetup setup = remote_caller(door::Emulation::Rip);
        setup.caller.seconds_left = 1;
        door::start_door(setup, std::make_unique<StderrIo>());
        door::wait_key();
        std::exit(7);
      },
      testing::ExitedWithCode(0), message);
  // None left at all: the start itself ends the visit, before the game
  // does anything with it.
  for (long long seconds : {0LL, -300LL}) {
    // Negative time is raised to 0, so for both values the end of the time equals the start and
    // start_door ends the visit itself. No key wait or status check is needed to reach the
    // message.
    EXPECT_EXIT(
        {
          door::VisitSetup setup = remote_caller(door::Emulation::Rip);
          setup.caller.seconds_left = seconds;
          door::start_door(setup, std::make_unique<StderrIo>());
          std::exit(7);
        },
        testing::ExitedWithCode(0), message)
        << seconds;
  }
}

TEST(DoorDriverDeathTest, InactivityTimeOutEndsThePollingLoop) {
  // The clock setting is read once per process: run in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // At speed 600 each 20 ms poll passes 12,000 clock milliseconds, so about five quiet polls use
  // up the minute. The 45 minutes of time left would take 4.5 real seconds, so inactivity comes
  // first.
  EXPECT_EXIT(
      {
        std::string setting = "600,20261216120000," + std::to_string(std::time(nullptr));
        setenv("TOLV_CLOCK", setting.c_str(), 1);
        door::VisitSetup setup = remote_caller(door::Emulation::Rip);
        setup.settings.inactivity_minutes = 1;  // 100 ms of real time at speed 600
        door::start_door(setup, std::make_unique<StderrIo>());
        for (;;) door::poll_key();
      },
      testing::ExitedWithCode(0), "\\(\\*\\*\\* Inactivity time-out, returning to BBS \\*\\*\\*\\)\n$");
}

// Gives each test a directory for its control and drop files. The process number in its name keeps
// test runs going on at the same time apart.
class InitDoorDriverDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) / ("tolv_init_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Names may carry a directory, which lets one test hold two files that are both called
  // DOOR32.SYS. The stream is a temporary, closed at the end of its statement, so the text is
  // written out before the path is used.
  std::string write(const std::string& name, const std::string& text) {
    std::filesystem::path path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path.string();
  }

  std::filesystem::path dir_;
};

TEST_F(InitDoorDriverDeathTest, UnusableFilesGiveOneConsoleLineAndExitZero) {
  // The fourth line has no line end and still counts, as the expected message says 4 lines.
  std::string drop = write("short/DOOR32.SYS", "2\r\n7\r\n38400\r\nSynch");
  struct Case {
    std::string ctl;
    std::string message;
  };
  // The cases fail at successive stages: reading the configuration, choosing the drop file,
  // reading it, and opening the line. The {node} path need not exist, because the missing node
  // number is reported before the file is opened.
  const Case cases[] = {
      {(dir_ / "missing.ctl").string(),
       "^Cannot read the door configuration " + (dir_ / "missing.ctl").string() + "\n$"},
      {write("empty.ctl", ""), "BBSName is missing\n$"},
      {write("nodrop.ctl", "BBSName B\nSysopName S\n"),
       "No drop file: set DropFile in .*nodrop.ctl or pass /D<path>\n$"},
      {write("truncated.ctl", "BBSName B\nSysopName S\nDropFile " + drop + "\n"),
       "DOOR32.SYS has 4 lines, at least 11 are needed\n$"},
      {write("node.ctl", "BBSName B\nSysopName S\nDropFile /bbs/node{node}/door.sys\n"),
       "names \\{node\\}: pass the node number with /N<node>\n$"},
      {write("notsocket.ctl", "BBSName B\nSysopName S\nDropFile " +
                                  write("badsocket/DOOR32.SYS", "2\n999\n0\nX\n1\nA B\nab\n1\n30\n1\n1\n") +
                                  "\n"),
       "^DOOR32.SYS names socket handle 999, which is not an open socket\n$"},
  };
  for (const Case& c : cases) {
    // Each case needs its own process: `prepared` keeps what the first INITDOORDRIVER read, and a
    // second call would not look at its control file.
    EXPECT_EXIT(door::INITDOORDRIVER(c.ctl), testing::ExitedWithCode(0), c.message) << c.ctl;
  }
}

TEST_F(InitDoorDriverDeathTest, StdioCallerWhoseInputEndsHasDroppedCarrier) {
  // No line of this file holds the node number, so the 2 expected below has to come from the
  // file's name.
  std::string drop = write("DORINFO2.DEF",
                           "BBS\nJANE\nDOE\nCOM1\n2400 BAUD,N,8,1\n0\nEva\nLund\nOslo\n3\n10\n30\n-1\n");
  // With {node} in the name and no node switch, the log can be opened only after the drop file has
  // told the node.
  std::string log = (dir_ / "node{node}.log").string();
  std::string ctl = write("TOLV.CTL", "BBSName B\nSysopName Jane Doe\nDropFile " + drop +
                                          "\nNodeLog " + log + "\n");
  // Standard input is /dev/null, whose first read reports the end of input, and the kit takes that
  // as a dropped carrier. RIP from the drop file means no query reads it during the start.
  EXPECT_EXIT(
      {
        int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
        door::INITDOORDRIVER(ctl);
        if (door::kit.GRAPHICS != door::kGraphicsRip || door::kit.USER_FIRST_NAME != "EVA" ||
            door::kit.node != 2) {
          // 7 tells of wrong start values, the 8 below of a wait_key that returned.
          std::exit(7);
        }
        door::wait_key();
        std::exit(8);
      },
      testing::ExitedWithCode(0), "^Carrier Dropped, returning to BBS.\n$");
  std::ifstream in(dir_ / "node2.log");
  std::string line;
  std::getline(in, line);
  // The ending message is the log's first line, so a normal start logs nothing before it.
  EXPECT_EQ(line, "Carrier Dropped, returning to BBS.");
}


// The slave side of a pseudo-terminal plays the sysop's console. The parent keeps both sides open,
// so after the child has ended it can still read the terminal's settings and the output left
// there.
TEST_F(InitDoorDriverDeathTest, LocalConsoleIsRawDuringTheVisitAndRestoredAtTheEnd) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  std::string ctl = write("TOLV.CTL", "BBSName B\nSysopName Jane Doe\nLocal Yes\nCharset UTF8\n");
  EXPECT_EXIT(
      {
        ::dup2(slave, STDIN_FILENO);
        ::dup2(slave, STDOUT_FILENO);
        door::INITDOORDRIVER(ctl);
        termios during{};
        ::tcgetattr(STDIN_FILENO, &during);
        bool raw = (during.c_lflag & (ICANON | ECHO | ISIG)) == 0;
        bool named = door::kit.USER_FIRST_NAME == "JANE" && door::kit.USER_LAST_NAME == "DOE";
        if (!raw || !named || door::kit.GRAPHICS != door::kGraphicsAnsi || !door::kit.local) {
          std::exit(7);
        }
        base::Halt(0);
      },
      testing::ExitedWithCode(0), "");
  termios after{};
  ASSERT_EQ(::tcgetattr(slave, &after), 0);
  EXPECT_NE(after.c_lflag & ICANON, 0u);
  EXPECT_NE(after.c_lflag & ECHO, 0u);
  char buffer[64] = {};
  ssize_t got = ::read(master, buffer, sizeof buffer - 1);
  // The kit sends one CR and LF; the second CR comes from the terminal, which still turns LF into
  // CR LF in the kit's raw mode. Nothing comes before the reset, so local mode sent no query.
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "\x1b[0m\x1b[999;1H\r\r\n");
  ::close(master);
  ::close(slave);
}

// What the game's exit procedure does at the end of a visit: it draws on
// the caller's screen (and gives the seat back).
void draw_for_the_blocked_caller() {
  // A mebibyte cannot fit the small socket buffer, so this write is bound to fail. The kit's
  // shutdown has already run and dropped the screen layer, so it goes straight to the line, and
  // visit.ending keeps its failure from ending the visit a second time.
  door::SWRITELN(std::string(1 << 20, 'x'));
  std::fputs("[game exit]", stderr);
}

// A caller whose terminal stops reading: the node's writes fill the socket
// and wait. The visit's clock and the stop signals still end it within
// seconds, the exit procedures run, and what they write to the caller does
// not hold the end up.
TEST(DoorDriverDeathTest, ACallerWhoStopsReadingStillLeavesByTheClockAndSignals) {
  // Without a signal the 2 seconds run out during a blocked write; with one, the hour left keeps
  // the time limit out of the way.
  struct Case {
    const char* what;
    int signal;
    long long seconds_left;
    const char* console;
  };
  const Case cases[] = {
      {"time limit", 0, 2, "\\(\\*\\*\\* Time limit exceeded \\*\\*\\*\\)\n\\[game exit\\]$"},
      {"SIGTERM", SIGTERM, 3600, "\\(\\*\\*\\* Node shut down, returning to BBS \\*\\*\\*\\)\n\\[game exit\\]$"},
      {"SIGHUP", SIGHUP, 3600, "^Carrier Dropped, returning to BBS.\n\\[game exit\\]$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The peer neither reads nor answers, so RIP is used to start without queries. Each call adds
    // 4,098 bytes, so every fourth passes the 16,384 held at most and writes to the socket, until
    // its buffer is full and a write blocks.
    EXPECT_EXIT(
        {
          ::alarm(30);  // a node that waits on the line for good dies of it
          int fds[2];
          ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
          const int smallest = 4096;
          ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &smallest, sizeof smallest);
          base::install_exit_proc(draw_for_the_blocked_caller);
          door::VisitSetup setup = remote_caller(door::Emulation::Rip);
          setup.caller.comm = door::CommType::Socket;
          setup.caller.seconds_left = c.seconds_left;
          door::start_door(setup, std::make_unique<door::FdCallerIo>(fds[0], fds[0], true));
          if (c.signal != 0) {
            // Half a second leaves the main thread time to get stuck in a write. kill addresses
            // the whole process, where raise would aim at this helper thread alone.
            std::thread([stop = c.signal] {
              ::usleep(500 * 1000);
              ::kill(::getpid(), stop);
            }).detach();
          }
          for (;;) door::SWRITELN(std::string(4096, 'x'));
        },
        testing::ExitedWithCode(0), c.console);
  }
}

}  // namespace
