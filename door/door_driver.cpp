#include "door/door_driver.h"
#include "door/text_file.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "base/caller_notice.h"
#include "base/clock.h"
#include "base/console.h"
#include "base/halt.h"
#include "door/caller_line.h"
#include "door/launch_args.h"
#include "door/pc_screen_codes.h"
#include "door/raw_terminal.h"
#include "door/rip_query.h"
#include "door/screen_layer.h"
#include "door/screen_rows.h"
#include "door/stop_signals.h"
#include "door/sysop_name.h"

namespace door {

DoorKit kit;

namespace {

constexpr int kRipQueryMs = 1000;
constexpr int kRowsQueryMs = 600;
// Output held for the next wait for a key goes out early past this much: a
// loop that draws without ever waiting still reaches the caller (and finds
// out when the caller has gone).
constexpr std::size_t kMostHeldBytes = 16 * 1024;
constexpr std::int64_t kNoDeadline = INT64_MAX;

enum class Ending { CarrierLost, TimeUp, Idle, ShutDown };

// The open visit: the line and the clocks that can end it (clock_ms scale).
struct Visit {
  std::unique_ptr<CallerLine> line;
  // Holds each screen update for one write; null (ScreenDiff No, or
  // outside the visit) when every write goes out at once.
  std::unique_ptr<ScreenLayer> screen;
  std::int64_t time_end = kNoDeadline;
  std::int64_t idle_ms = 0;  // 0 = no inactivity time-out
  std::int64_t last_key = 0;
  bool ending = false;
  // The line failed or took nothing within a write's limit: nothing more is
  // sent, so the end of the visit never waits on it.
  bool line_dead = false;
};

Visit visit;

// The cover over part of the caller's screen (door_driver.h): while it is
// laid, output not drawn on it goes beneath.
struct Cover {
  bool laid = false;
  int drawing = 0;     // OnCover scopes alive
  bool kept = true;    // the screen beneath is followed (ANSI) or held (RIP)
  std::string held;    // RIP: commands drawn beneath, sent after the lift
};

Cover cover;

void flush_screen(bool finish = false);
void send_now(std::string_view bytes);

// The local console goes back to the sysop's shell below the game's last
// screen (and any ending message on it), in plain colours: the shell's
// prompt must not land in the middle of the table.
void shut_down_line() {
  // The game's last screen goes out whole; whatever the exit procedures
  // still write goes out directly, each write waiting only briefly.
  visit.ending = true;
  flush_screen(true);
  visit.screen.reset();
  if (visit.line && kit.local) send_now("\x1b[0m\x1b[999;1H\r\n");
  leave_raw_mode();
}

void install_shutdown_once() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  base::install_exit_proc(shut_down_line);
}

[[noreturn]] void fail(const std::string& message) {
  base::console_line(message);
  base::Halt(0);
}

[[noreturn]] void end_visit(Ending why) {
  if (!visit.ending) {
    visit.ending = true;
    flush_screen(true);
    const char* text = nullptr;
    bool tell_caller = true;
    switch (why) {
      case Ending::CarrierLost:
        text = "Carrier Dropped, returning to BBS.";
        tell_caller = false;
        break;
      case Ending::TimeUp: text = "(*** Time limit exceeded ***)"; break;
      case Ending::Idle: text = "(*** Inactivity time-out, returning to BBS ***)"; break;
      case Ending::ShutDown: text = "(*** Node shut down, returning to BBS ***)"; break;
    }
    if (tell_caller && visit.line) send_now(std::string("\r\n") + text + "\r\n");
    base::console_line(text);
  }
  base::Halt(0);
}

// The fatal path's word to the caller (base::tell_caller): the screen so
// far, then the text, as a visit's ending message goes out.
void tell_caller_at_the_end(std::string_view text) {
  if (!visit.line || visit.ending) return;
  visit.ending = true;
  flush_screen(true);
  send_now("\r\n" + std::string(text) + "\r\n");
}

[[noreturn]] void end_for(LineState state) {
  if (state == LineState::Hangup || state == LineState::Blocked) visit.line_dead = true;
  if (state == LineState::Stopped && stop_signal() == SIGTERM) end_visit(Ending::ShutDown);
  end_visit(Ending::CarrierLost);
}

void end_when_due() {
  if (int signal = stop_signal()) end_visit(signal == SIGTERM ? Ending::ShutDown : Ending::CarrierLost);
  std::int64_t now = base::clock_ms();
  if (now >= visit.time_end) end_visit(Ending::TimeUp);
  if (visit.idle_ms > 0 && now - visit.last_key >= visit.idle_ms) end_visit(Ending::Idle);
}

// Real milliseconds until the next clock that can end the visit; -1 if none.
int real_ms_to_next_deadline() {
  std::int64_t deadline = visit.time_end;
  if (visit.idle_ms > 0) deadline = std::min(deadline, visit.last_key + visit.idle_ms);
  if (deadline == kNoDeadline) return -1;
  std::int64_t real = base::real_ms_for(deadline - base::clock_ms());
  return static_cast<int>(std::clamp<std::int64_t>(real + 1, 1, 24 * 3600 * 1000));
}

CallerLine& line() {
  if (!visit.line) fail("The door kit was used before INITDOORDRIVER");
  return *visit.line;
}

// How long a write may wait while the caller's side takes nothing: never
// past the next clock that ends the visit, and only briefly once it ends.
int write_limit_ms() {
  constexpr int kEndingWriteMs = 1000;
  if (visit.ending) return kEndingWriteMs;
  const int deadline = real_ms_to_next_deadline();
  return deadline < 0 ? kLongestBlockedWriteMs : std::min(deadline, kLongestBlockedWriteMs);
}

void send_now(std::string_view bytes) {
  if (visit.line_dead) return;
  const LineState state = line().send(bytes);
  if (state == LineState::Ok) return;
  visit.line_dead = true;
  if (visit.ending) return;
  if (state == LineState::Blocked) end_when_due();
  end_for(state);
}

void send_beneath(std::string_view bytes) {
  if (kit.GRAPHICS == kGraphicsRip) {
    cover.held += bytes;
  } else if (!visit.screen || !visit.screen->write_beneath(bytes)) {
    cover.kept = false;  // dropped: the game draws the screen afresh after the lift
  }
}

void send(std::string_view bytes) {
  if (cover.laid && cover.drawing == 0) {
    send_beneath(bytes);
    return;
  }
  if (visit.screen) {
    visit.screen->write(bytes);
    if (visit.screen->held() > kMostHeldBytes) flush_screen();
  } else {
    send_now(bytes);
  }
}

// What the game drew since the last flush, in one write: before every wait
// for a key (a pass of the play cycle ends in one) and when the visit ends.
void flush_screen(bool finish) {
  if (!visit.screen || !visit.line) return;
  const std::string bytes = visit.screen->take(finish);
  if (!bytes.empty()) send_now(bytes);
}

// The caller's descriptor, for a watcher thread's word while the game's
// thread is stuck in a file call (base::tell_caller_from_any_thread).
std::atomic<int> watcher_fd{-1};

// Writes only what the line takes at once: the watcher must never wait on
// the caller, and touches nothing of the visit.
void tell_caller_from_watcher(std::string_view text) {
  const int fd = watcher_fd.load();
  if (fd < 0) return;
  pollfd room{fd, POLLOUT, 0};
  if (::poll(&room, 1, 0) != 1 || (room.revents & POLLOUT) == 0) return;
  const std::string line = "\r\n" + std::string(text) + "\r\n";
  if (::send(fd, line.data(), line.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0 && errno == ENOTSOCK) {
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
  }
}

// Where the caller's keys come from and the screens go to.
std::unique_ptr<CallerIo> open_line(const DropInfo& caller) {
  base::set_caller_notice_from_any_thread(tell_caller_from_watcher);
  if (caller.comm == CommType::Socket) {
    struct stat info {};
    if (::fstat(caller.handle, &info) != 0 || !S_ISSOCK(info.st_mode)) {
      fail("DOOR32.SYS names socket handle " + std::to_string(caller.handle) +
           ", which is not an open socket");
    }
    watcher_fd = caller.handle;
    return std::make_unique<FdCallerIo>(caller.handle, caller.handle, true);
  }
  watcher_fd = STDOUT_FILENO;
  enter_raw_mode(STDIN_FILENO);
  return std::make_unique<FdCallerIo>(STDIN_FILENO, STDOUT_FILENO, false);
}

std::uint8_t graphics_of(Emulation emulation) {
  switch (emulation) {
    case Emulation::Ansi:
    case Emulation::Best: return kGraphicsAnsi;
    case Emulation::Rip: return kGraphicsRip;
    case Emulation::Avatar: return kGraphicsAvatar;
    case Emulation::Ascii: return kGraphicsAscii;
  }
  return kGraphicsAscii;
}

}  // namespace

void start_door(const VisitSetup& setup, std::unique_ptr<CallerIo> io) {
  install_stop_signals();
  install_shutdown_once();
  cover = Cover{};
  const ControlSettings& s = setup.settings;
  kit.USER_FIRST_NAME = setup.caller.user_first_name;
  kit.USER_LAST_NAME = setup.caller.user_last_name;
  // In upper case like the caller's names, so that the sysop calling in is
  // recognised whatever case TOLV.CTL spells the name in.
  const PersonName sysop = sysop_name(s);
  kit.SYSOP_FIRST_NAME = sysop.first;
  kit.SYSOP_LAST_NAME = sysop.last;
  kit.bbs_name = s.bbs_name;
  kit.node = setup.caller.node;
  kit.local = setup.local;
  kit.file_mode = s.file_mode;

  std::int64_t now = base::clock_ms();
  visit.ending = false;
  visit.line_dead = false;
  visit.last_key = now;
  visit.idle_ms = static_cast<std::int64_t>(s.inactivity_minutes) * 60'000;
  visit.time_end = setup.time_limited
                       ? now + std::max<long long>(setup.caller.seconds_left, 0) * 1000
                       : kNoDeadline;
  bool telnet = !setup.local && setup.caller.comm == CommType::Socket;
  visit.screen.reset();
  io->limit_writes(write_limit_ms);
  visit.line = std::make_unique<CallerLine>(std::move(io), telnet, s.charset);
  base::set_caller_notice(tell_caller_at_the_end);
  LineState state = visit.line->open();
  if (state != LineState::Ok) end_for(state);
  // No time left: the visit ends before the game signs the caller in, so
  // nothing of it (the day's allowance, the record) happens.
  if (visit.time_end <= now) end_visit(Ending::TimeUp);

  if (s.graphics == ForcedGraphics::Ansi) {
    kit.GRAPHICS = kGraphicsAnsi;
  } else if (s.graphics == ForcedGraphics::Rip) {
    kit.GRAPHICS = kGraphicsRip;
  } else if (setup.local) {
    kit.GRAPHICS = graphics_of(setup.caller.emulation);  // the sysop's own screen: no query
  } else {
    kit.GRAPHICS = graphics_of(setup.caller.emulation);
    if (kit.GRAPHICS != kGraphicsRip) {
      if (terminal_speaks_rip(*visit.line, kRipQueryMs, state)) kit.GRAPHICS = kGraphicsRip;
      if (state != LineState::Ok) end_for(state);
    }
  }
  kit.rows = s.rows;
  if (kit.GRAPHICS == kGraphicsAnsi) {
    // A telnet client's size report comes with its first answers, which the
    // RIP query has waited for. Without one a remote terminal is asked; the
    // sysop's own console is not (the keys typed ahead stay unread), the
    // system knows its size.
    int rows = visit.line->window_rows();
    if (rows == 0 && setup.local) rows = visit.line->terminal_rows();
    if (rows == 0 && !setup.local) rows = ask_screen_rows(*visit.line, kRowsQueryMs, state);
    if (state != LineState::Ok) end_for(state);
    if (rows > 0) kit.rows = rows;
  }
  // Each update goes out in one write; only an ANSI screen can be followed
  // cell by cell, a RIP caller's is only held.
  if (s.screen_diff) visit.screen = std::make_unique<ScreenLayer>(kit.GRAPHICS == kGraphicsAnsi, s.charset);
}

namespace {

// What prepare_visit read, for INITDOORDRIVER.
std::optional<VisitSetup> prepared;

bool names_node(const std::string& pattern) { return pattern.find("{node}") != std::string::npos; }

void open_node_log(const std::string& pattern, int node) {
  std::string log = with_node(pattern, node);
  if (!base::console_set_log(log)) base::console_line("Cannot open the node log " + log);
}

}  // namespace

void prepare_visit(const std::string& ctl_name) {
  // Until the drop file tells, the caller's line may be standard input and
  // output: a fault in the switches or TOLV.CTL stays off them.
  base::console_keep_off({STDIN_FILENO, STDOUT_FILENO});
  LaunchArgs args = parse_launch_args(program_arguments());
  if (!args.error.empty()) fail(args.error);
  ControlParse ctl = load_control_file(ctl_name);
  if (!ctl.ok) fail(ctl.error);

  // A node log whose name is known already hears about a bad drop file too.
  const std::string& node_log = ctl.settings.node_log;
  const bool log_named_now = !node_log.empty() && (!names_node(node_log) || args.node != 0);
  if (log_named_now) open_node_log(node_log, args.node);

  VisitSetup setup;
  setup.settings = ctl.settings;
  setup.local = args.local || ctl.settings.local;
  if (setup.local) {
    setup.caller.user_first_name = upper(ctl.settings.sysop_first_name);
    setup.caller.user_last_name = upper(ctl.settings.sysop_last_name);
    setup.caller.comm = CommType::Local;
    setup.caller.emulation = Emulation::Ansi;
    setup.time_limited = false;
  } else {
    std::string path = args.drop_file.empty() ? ctl.settings.drop_file : args.drop_file;
    if (path.empty()) fail("No drop file: set DropFile in " + ctl_name + " or pass /D<path>");
    if (names_node(path) && args.node == 0) {
      fail("The drop file " + path + " names {node}: pass the node number with /N<node>");
    }
    DropParse drop = load_drop_file(with_node(path, args.node));
    if (!drop.ok) fail(drop.error);
    setup.caller = drop.info;
    setup.local = drop.info.comm == CommType::Local;
  }
  if (args.node != 0) setup.caller.node = args.node;
  if (setup.caller.comm == CommType::Socket) {
    base::console_keep_off({setup.caller.handle});
  }
  if (!node_log.empty() && !log_named_now) open_node_log(node_log, setup.caller.node);
  prepared = setup;
}

void INITDOORDRIVER(const std::string& ctl_name) {
  install_stop_signals();
  install_shutdown_once();
  if (!prepared) prepare_visit(ctl_name);
  start_door(*prepared, open_line(prepared->caller));
}

void SWRITE(std::string_view text) { send(text); }

void SWRITELN(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  send(line);
}

void SET_COLOR(int foreground, int background) { send(pc_color_sequence(foreground, background)); }

void SGOTO_XY(int column, int line) { send(goto_sequence(column, line)); }

void forget_caller_screen() {
  if (visit.screen) visit.screen->forget_screen();
}

bool lay_cover(int first_row, int last_row, bool hide_anyway) {
  if (cover.laid) return cover.kept;
  const bool kept = kit.GRAPHICS == kGraphicsRip || (visit.screen && visit.screen->lay_cover(first_row, last_row));
  if (!kept && !hide_anyway) return false;
  cover = Cover{};
  cover.laid = true;
  cover.kept = kept;
  return kept;
}

bool lift_cover() {
  if (!cover.laid) return true;
  bool kept = cover.kept;
  if (kit.GRAPHICS == kGraphicsRip) {
    const std::string held = std::move(cover.held);
    cover = Cover{};
    send(held);
    return true;
  }
  if (visit.screen) kept = visit.screen->lift_cover() && kept;
  cover = Cover{};
  return kept;
}

OnCover::OnCover() { ++cover.drawing; }
OnCover::~OnCover() { --cover.drawing; }

void DISPLAY_STATUS() { end_when_due(); }

Key wait_key() {
  for (;;) {
    flush_screen();
    end_when_due();
    const int wait = real_ms_to_next_deadline();
    Key key;
    LineState state = line().next_key(key, wait);
    if (state == LineState::Ok && key.kind == KeyKind::CursorReport) continue;
    if (state == LineState::Ok) {
      visit.last_key = base::clock_ms();
      return key;
    }
    if (state != LineState::Quiet) end_for(state);
  }
}

void pause_ms(std::int64_t ms) {
  flush_screen();
  base::wait_ms(ms);
}

std::optional<Key> poll_key(int real_ms) {
  flush_screen();
  end_when_due();
  int deadline = real_ms_to_next_deadline();
  Key key;
  LineState state = line().next_key(key, deadline < 0 ? real_ms : std::min(real_ms, deadline));
  if (state == LineState::Ok && key.kind == KeyKind::CursorReport) return std::nullopt;
  if (state == LineState::Ok) {
    visit.last_key = base::clock_ms();
    return key;
  }
  if (state != LineState::Quiet) end_for(state);
  end_when_due();
  return std::nullopt;
}

int minutes_left() {
  if (visit.time_end == kNoDeadline) return 999;
  std::int64_t left = visit.time_end - base::clock_ms();
  return left <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(left / 60'000, 999));
}

}  // namespace door
