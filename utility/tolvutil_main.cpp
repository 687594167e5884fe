// TOLVUTIL, the sysop's maintenance utility: on the local console, beside
// running game nodes, it finds one player by BBS name or by alias and
// changes the player's alias and face number. Switches as the game's; only
// /Z acts (the game path is the program's own directory). -h or --help
// prints the usage.
//
// Exit code: 0 after the run (whether or not a player was changed), 2 when
// the command line or the directory cannot be used: an unknown option, or
// no game files where it looks (it never makes them).

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/console.h"
#include "base/halt.h"
#include "door/caller_io.h"
#include "door/caller_text.h"
#include "door/raw_terminal.h"
#include "door/stop_signals.h"
#include "keyed/status.h"
#include "store/game_files.h"
#include "store/share.h"
#include "store/state.h"
#include "utility/alias_editor.h"
#include "utility/terminal_console.h"

namespace {

constexpr int kUnusable = 2;

constexpr char kUsage[] =
    "usage: tolvutil [/Z]\n"
    "Finds one player by BBS name or by alias and gives the player a new alias\n"
    "and a new face number. Run it in the game directory (the one holding DATA),\n"
    "beside running nodes if need be.\n"
    "  /Z          use the game directory tolvutil lies in, wherever it is run\n"
    "  -h, --help  show this text\n";

// Set once the utility's screen is drawn: its end then leaves the cursor
// below it, where the shell's prompt cannot land on a field.
bool screen_drawn = false;

void close_data_files() {
  store::CLEANUP1();
  store::CLEANUP2();
  store::CLEANUP3();
}

void restore_terminal() {
  door::leave_raw_mode();
  std::string restore = "\x1b[0m";
  if (screen_drawn) restore += "\x1b[" + std::to_string(utility::kLowestRowDrawn + 2) + ";1H";
  [[maybe_unused]] ssize_t ignored = ::write(STDOUT_FILENO, restore.data(), restore.size());
}

std::string shown_path(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  return door::printable_text(error ? path : whole.lexically_normal().string());
}

// The utility changes players the game has enrolled, so it works only where
// the game's files are, and never makes them: run elsewhere, it would leave
// an empty game behind that no node uses.
bool in_game_directory() {
  const std::string& path = store::state.GAMEFILEPATH;
  std::error_code error;
  if (!std::filesystem::is_directory(path + "DATA", error)) {
    base::console_line("Not in a game directory: " + shown_path(path.empty() ? "." : path) +
                       " has no DATA folder. Run tolvutil in the game directory, or give /Z "
                       "to use the one it lies in.");
    return false;
  }
  for (const store::FileSet* set : {&store::state.GAME, &store::state.PLAYER, &store::state.CHAT}) {
    for (const std::string& name : {set->FILENM, set->INDEXNM}) {
      if (std::filesystem::exists(name, error)) continue;
      base::console_line("Not in a game directory: " + shown_path(name) +
                         " is missing. The game makes its files when its first caller "
                         "arrives; tolvcheck looks at a set that lost one.");
      return false;
    }
  }
  return true;
}

void show_menu(utility::Console& console) {
  console.set_color(7, 0);
  console.goto_xy(20, 1);
  console.write("Velloran Blackjack Utility Program 1.00");
  console.goto_xy(20, 4);
  console.write("Select a Function");
  console.set_color(14, 0);
  console.goto_xy(20, 7);
  console.write("1)  Change Alias/Face - Search by Name");
  console.goto_xy(20, 8);
  console.write("2)  Change Alias/Face - Search by Alias");
  console.goto_xy(40, 12);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  const base::Options options = base::read_options(parameters);
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!options.unknown.empty()) {
    std::fprintf(stderr, "tolvutil: unknown option %s (tolvutil --help shows the usage)\n",
                 door::printable_text(options.unknown).c_str());
    return kUnusable;
  }

  keyed::unit_startup();
  const base::SpecialParms parms = base::GETSPECIALPARM(parameters);

  // The game path comes before the sharing check: on this system the check
  // asks whether region locks work in the game's DATA directory.
  store::state.GAMEFILEPATH = parms.ZOK ? base::GETFILEPATH() : std::string();
  store::SETFILEPATHS(store::state.GAMEFILEPATH);
  if (!in_game_directory()) return kUnusable;
  store::start_sharing_on_console();

  base::install_exit_proc(restore_terminal);
  base::install_exit_proc(close_data_files);
  door::install_stop_signals();
  door::enter_raw_mode(STDIN_FILENO);
  utility::TerminalConsole console(
      std::make_unique<door::FdCallerIo>(STDIN_FILENO, STDOUT_FILENO, false));

  console.clear_screen();
  screen_drawn = true;
  bool created = false;  // the utility does not seed a new chat file
  store::OPENDATABASE1(created);
  store::OPENDATABASE2(created);
  store::OPENDATABASE3(created);

  show_menu(console);
  const std::uint8_t key = console.read_key();
  console.set_color(7, 0);
  if (key == '1') utility::UPDATEBYNAME(console);
  if (key == '2') utility::UPDATEBYALIAS(console);

  console.set_color(7, 0);
  close_data_files();
  base::Halt(0);
}
