#pragma once
// The BBS drop file: who the caller is, on which node, for how long, in which
// display mode and over which line. The BBS writes one per visit; the kind is
// told by its file name (case-insensitive, BBSes on Linux often write it in
// lower case). One field per line, LF or CR LF; lines are 1-based below.
//
// DOOR32.SYS (11 lines)
//   1 comm type: 0 local, 1 serial, 2 telnet socket   2 comm or socket handle
//   6 real name   9 minutes left   10 emulation: 0 ASCII, 1 ANSI, 2 Avatar,
//   3 RIP, 4 best available   11 node
// DOOR.SYS (at least 20 of its 31 or 52 lines)
//   1 port "COM1:", "COM0:" (or "COM0") = local   4 node   10 full name
//   18 seconds left (19 minutes left, used when 18 is not a number)
//   20 graphics: GR = ANSI, NG or 7E = plain text, RIP = RIP
// DORINFOn.DEF (at least 12 of its 13 lines; n = the node)
//   4 "COMn", COM0 = local   7 first name   8 last name
//   10 graphics: 0 plain text, 1 or 2 ANSI (writers differ), 3 RIP
//   12 minutes left
//
// Writers are lenient about extra lines, so extra lines are ignored; a file
// too short to hold the needed lines, or with a needed number unreadable, is
// refused with a message naming the file and line. Names lose control bytes
// (the caller's name is shown to other callers) and are upper-cased.

#include <string>
#include <string_view>

namespace door {

enum class DropKind { Door32, DoorSys, DorInfo };

// What the caller's terminal was said to show.
enum class Emulation { Ascii, Ansi, Avatar, Rip, Best };

enum class CommType { Local, Serial, Socket };

struct DropInfo {
  std::string user_first_name;  // upper case
  std::string user_last_name;   // upper case
  int node = 0;                 // 0 = the file does not say
  long long seconds_left = 0;
  Emulation emulation = Emulation::Ansi;
  CommType comm = CommType::Serial;
  int handle = -1;  // the socket descriptor when comm is Socket
};

struct DropParse {
  bool ok = false;
  DropInfo info;
  std::string error;  // when !ok: what is wrong, for the console
};

// The kind for a drop-file path, from its file name; false when the name is
// none of the three. `dorinfo_node` gets the n of DORINFOn.DEF (0 if none).
bool drop_kind_of(std::string_view path, DropKind& kind, int& dorinfo_node);

DropParse parse_drop_file(DropKind kind, std::string_view text, int dorinfo_node = 0);

// Reads and parses the file at `path`; tries the file name in lower and in
// upper case when the exact name is not there.
DropParse load_drop_file(const std::string& path);

}  // namespace door
