/*
 * Collects the command line, answers a help request on its own and passes anything else to
 * run_tolvane. Help is settled before start-up begins, so showing the usage needs neither a drop
 * file nor the data files.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "game/startup.h"

namespace {

// This is display text alone: changing a range here does not change what the options accept.
constexpr char kUsage[] =
    "usage: tolvane [/D<drop file>] [/N<node>] [/L] [/Z] [/C] [/W<5..9>]\n"
    "The blackjack door: the BBS starts one for each caller, who sits at the\n"
    "table the nodes of one game directory share.\n"
    "  /D<path>    the caller's drop file (overrides TOLV.CTL's DropFile)\n"
    "  /N<node>    the node number, 1 to 9999 (overrides the drop file's)\n"
    "  /L          play on this console as the sysop, without a drop file\n"
    "  /Z          the game directory is the one tolvane lies in\n"
    "  /C          read TOLV.CTL from the game directory, not the current one\n"
    "  /W<n>       the command wait at the table, 5 to 9 seconds\n"
    "  -h, --help  show this text\n"
    "The game directory is the current one unless /Z is given; the sysop guide\n"
    "(docs/SYSOP.md in the source) tells the rest.\n";

}  // namespace

// Other arguments starting with "-" are left alone: a BBS may pass its own.
int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  if (base::read_options(parameters).help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // The full list goes on unchanged. run_tolvane is declared noreturn, so main needs no return
  // value after it.
  game::run_tolvane(parameters);
}
