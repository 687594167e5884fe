#pragma once
// The launcher's switches for the door kit, read from the raw program
// arguments (the game's own switch reading folds case, and paths on Linux are
// case-sensitive). The value is written right after the letter, with no
// blank, so that no value can be mistaken for one of the game's switches:
//
//   /D<path>   the drop file, e.g. /D/bbs/node3/door32.sys (overrides DropFile)
//   /N<node>   the node number (overrides the drop file's)
//   /L         local mode: play on this console without a drop file
//
// The letter may be given in either case; other arguments are left alone.

#include <string>
#include <vector>

namespace door {

struct LaunchArgs {
  std::string drop_file;  // empty = not given
  int node = 0;           // 0 = not given
  bool local = false;
  std::string error;      // a switch the kit owns, given badly
};

LaunchArgs parse_launch_args(const std::vector<std::string>& args);

// This process's arguments after the program name, as the launcher passed
// them (from /proc/self/cmdline).
std::vector<std::string> program_arguments();

}  // namespace door
