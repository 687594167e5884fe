#pragma once
// The door kit: everything the game knows of the BBS and the caller's line.
//
// Start-up calls INITDOORDRIVER once; from then on the game writes with
// SWRITE, SWRITELN, SET_COLOR and SGOTO_XY, reads keys with wait_key and
// poll_key (the screen unit's READCHAR and SPEEDCHAR rest on them), and calls
// DISPLAY_STATUS from its loops. Every visit ends through base::Halt(0) when
// the caller drops carrier, the time left runs out, no key comes for the
// inactivity time-out, or the node gets SIGHUP or SIGTERM; the kit writes its
// message first:
//
//   carrier lost, SIGHUP   "Carrier Dropped, returning to BBS."   (console)
//   time left used up      "(*** Time limit exceeded ***)"        (caller and console)
//   inactivity time-out    "(*** Inactivity time-out, returning to BBS ***)"
//   SIGTERM                "(*** Node shut down, returning to BBS ***)"
//
// Exit procedures: INITDOORDRIVER installs the kit's own (it puts the console
// back out of raw mode). Procedures run last installed first, so the game
// installs its exit procedure before INITDOORDRIVER; the kit's shutdown then
// runs first and the game's after it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "door/caller_io.h"
#include "door/control_file.h"
#include "door/drop_file.h"
#include "door/keys.h"

namespace door {

// Values of GRAPHICS. The game draws only ANSI and RIP screens; start-up ends
// the visit for any other mode.
constexpr std::uint8_t kGraphicsNone = 0;  // before INITDOORDRIVER
constexpr std::uint8_t kGraphicsAscii = 1;
constexpr std::uint8_t kGraphicsAvatar = 2;
constexpr std::uint8_t kGraphicsAnsi = 3;
constexpr std::uint8_t kGraphicsRip = 5;

// The kit's process-wide values, filled by INITDOORDRIVER.
struct DoorKit {
  std::uint8_t GRAPHICS = kGraphicsNone;
  std::string USER_FIRST_NAME;  // upper case, up to 30 characters
  std::string USER_LAST_NAME;   // upper case, up to 30 characters
  std::string SYSOP_FIRST_NAME;
  std::string SYSOP_LAST_NAME;
  bool STATLINE = true;  // the game's loops call DISPLAY_STATUS while set
  bool ESMOK = false;    // no expanded memory to hold the screen unit in
  std::string bbs_name;
  int node = 0;          // 0 = neither /N nor the drop file said
  bool local = false;    // the caller is at this node's own console
  unsigned file_mode = 0660;  // TOLV.CTL FileMode: access of the game files made
  // The rows of an ANSI caller's screen, learnt once as the line opens: the
  // telnet client's window size, else (a remote caller) the terminal's
  // answer to where its far corner is or (local mode) the console's size,
  // else TOLV.CTL's Rows. Not asked of a RIP caller.
  int rows = 25;
};

extern DoorKit kit;

// Reads the launcher's switches (launch_args.h), the configuration
// `ctl_name` (TOLV.CTL, see control_file.h) and the drop file (drop_file.h),
// and points the console where the caller never reads it: the node log, and
// standard error unless that is the caller's terminal or socket. Start-up
// calls it before its first console line. A configuration or drop file that
// cannot be used gets one console line naming the file and the fault, and the
// program ends with base::Halt(0).
void prepare_visit(const std::string& ctl_name);

// With what prepare_visit read (reading it first when start-up has not),
// opens the caller's line, settles GRAPHICS (forced by the configuration; else RIP
// when the drop file says so or the terminal answers the RIP query; else the
// drop file's mode, not asking the terminal in local mode; ANSI when local
// mode comes from /L or the configuration) and installs the kit's exit
// procedure.
void INITDOORDRIVER(const std::string& ctl_name);

// What INITDOORDRIVER settles before opening the line; also the way tests
// run the kit over a line of their own (MemoryCallerIo, a socketpair).
struct VisitSetup {
  ControlSettings settings;
  DropInfo caller;            // names, node, time left, mode, comm type
  bool time_limited = true;   // false: caller.seconds_left is not enforced
  bool local = false;
};

// Starts the kit on `io` (telnet handling when caller.comm is Socket):
// fills `kit`, starts the time-left and inactivity clocks, sends the telnet
// offers and settles GRAPHICS, asking the terminal about RIP unless local or
// forced, then an ANSI caller's rows. REQUIRES: io != nullptr.
void start_door(const VisitSetup& setup, std::unique_ptr<CallerIo> io);

// Text to the caller, CP437 (translated when the line is UTF-8).
// Output and input before the kit has started end the program with a console
// line saying so (a fault of the program, never of the caller).
void SWRITE(std::string_view text);
void SWRITELN(std::string_view text);

// PC colours: foreground 0..15 (8 and up bright; +16 blinks), background 0..7.
void SET_COLOR(int foreground, int background);

// The caller asked for the screen afresh: from the next clear screen on,
// what the game draws goes out whole, not only where it changed, so that
// nothing the game did not draw (a BBS's pop-up, local echo) stays.
void forget_caller_screen();

// A cover over part of the caller's screen, as the help's pages or a choice
// line lie over the table while the game goes on with it. While the cover
// is laid, what the game draws goes to the screen beneath it: an ANSI
// caller's picture of it is kept, and its rows outside `first_row`..
// `last_row` still show every change; a RIP caller's commands wait. What
// is drawn while an OnCover lives goes on the cover. Lifting the cover
// shows the screen beneath as it was drawn meanwhile (RIP: its commands
// follow what the cover drew last, which puts back what lay under it).
// An ANSI screen without a picture (ScreenDiff No, or before the next clear
// screen after forget_caller_screen) cannot be kept beneath: lay_cover is
// then false and lays no cover, unless `hide_anyway`, when it lays one
// under which what the game draws is dropped. lift_cover is false when
// anything drawn beneath was dropped (that, or output the picture cannot
// follow): the game then draws its screen afresh. A cover laid over
// another is the same cover.
bool lay_cover(int first_row, int last_row, bool hide_anyway);
bool lift_cover();

class OnCover {
 public:
  OnCover();
  ~OnCover();
  OnCover(const OnCover&) = delete;
  OnCover& operator=(const OnCover&) = delete;
};

// Column 1..80, line 1..25 as on the PC screen.
void SGOTO_XY(int column, int line);

// The local status line has no screen of its own here (the console is plain
// lines), so what remains is the check the game's loops rely on: ends the
// visit when the time left is used up, the inactivity time-out has passed or
// a stop signal arrived.
void DISPLAY_STATUS();

// The next key the caller types, waiting as long as it takes (key_decoder.h
// says how bytes become keys); telnet commands and a terminal's late answer
// to the rows query never arrive as keys.
Key wait_key();

// A key when one arrives within `real_ms` real milliseconds (the clock's
// test acceleration does not shorten it: it exists so that polling loops
// sleep), else nothing.
std::optional<Key> poll_key(int real_ms = 20);

// Waits `ms` clock milliseconds after the caller has been sent what was
// drawn: a pause that lets the caller read a screen or follow a draw.
void pause_ms(std::int64_t ms);

// Whole minutes of the caller's time left; 999 when the visit has no limit.
int minutes_left();

}  // namespace door
