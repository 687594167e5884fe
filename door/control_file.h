#pragma once
// TOLV.CTL, the door's configuration: plain text, one `Keyword value` per
// line. Keywords are case-insensitive; the value is the rest of the line with
// surrounding blanks removed. Lines whose first non-blank character is ';'
// are comments, blank lines are ignored, a later line overrides an earlier
// one with the same keyword. Line ends may be LF or CR LF.
//
//   ; Tolvane door configuration
//   BBSName      The Lucky Seven BBS    (required)
//   SysopName    Jane Doe               (required; first word = first name)
//   DropFile     /bbs/node{node}/door32.sys
//   NodeLog      /bbs/logs/tolvane{node}.log
//   Charset      CP437                  (CP437 or UTF8; default CP437)
//   Inactivity   10                     (minutes without a key; 0 = never; default 10)
//   Graphics     Auto                   (Auto, ANSI or RIP; default Auto)
//   Local        No                     (Yes = play on this console, no drop file)
//   ScreenDiff   Yes                    (No = every screen drawn whole, as drawn)
//   FileMode     0660                   (access of the game files a node makes)
//   Rows         25                     (a caller's screen rows when the terminal does not tell)
//
// DropFile names a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF (the kind is taken
// from the file name); it is needed unless the node runs locally or the
// launcher passes /D. In DropFile and NodeLog, `{node}` stands for the node
// number (from /N or the drop file). Graphics Auto takes the mode from the
// drop file and asks the caller's terminal whether it speaks RIP; ANSI or RIP
// force that mode without asking. ScreenDiff Yes sends an ANSI caller only
// the cells that change, and every caller (RIP too) each update in one
// write; No, every piece as it is drawn, is for a terminal that shows the
// difference wrongly. FileMode, in octal, is the access every game file a
// node makes gets whatever the process's umask: the owner reads and writes,
// other users get nothing (they could lock a file and stop the table).
// Rows (24 to 255; default 25) is taken for an ANSI caller whose terminal
// tells its size neither by telnet nor when asked where its far corner is.

#include <string>
#include <string_view>

#include "door/charset.h"

namespace door {

enum class ForcedGraphics { Auto, Ansi, Rip };

struct ControlSettings {
  std::string bbs_name;
  std::string sysop_first_name;
  std::string sysop_last_name;
  std::string drop_file;  // may hold {node}
  std::string node_log;   // may hold {node}; empty = no log
  Charset charset = Charset::Cp437;
  int inactivity_minutes = 10;
  ForcedGraphics graphics = ForcedGraphics::Auto;
  bool local = false;
  bool screen_diff = true;
  unsigned file_mode = 0660;
  int rows = 25;
};

struct ControlParse {
  bool ok = false;
  ControlSettings settings;
  std::string error;  // when !ok: what is wrong, for the console
};

// `name` only labels the messages.
ControlParse parse_control_file(std::string_view text, std::string_view name);

// Reads and parses the file; a missing or unreadable file is an error too.
ControlParse load_control_file(const std::string& path);

// Replaces every `{node}` in `pattern` with the node number.
std::string with_node(std::string_view pattern, int node);

}  // namespace door
