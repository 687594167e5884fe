// TOLVUTIL, the sysop's maintenance utility: on the local console, beside
// running game nodes, it finds one player by BBS name or by alias and
// changes the player's alias and face number. Switches as the game's; only
// /Z acts (the game path is the program's own directory).

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/halt.h"
#include "door/caller_io.h"
#include "door/raw_terminal.h"
#include "door/stop_signals.h"
#include "keyed/status.h"
#include "store/game_files.h"
#include "store/share.h"
#include "store/state.h"
#include "utility/alias_editor.h"
#include "utility/terminal_console.h"

namespace {

void close_data_files() {
  store::CLEANUP1();
  store::CLEANUP2();
  store::CLEANUP3();
}

void restore_terminal() {
  door::leave_raw_mode();
  constexpr char kPlainColours[] = "\x1b[0m";
  [[maybe_unused]] ssize_t ignored =
      ::write(STDOUT_FILENO, kPlainColours, sizeof kPlainColours - 1);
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
  keyed::unit_startup();
  const base::SpecialParms parms = base::GETSPECIALPARM({argv + 1, argv + argc});

  // The game path comes before the sharing check: on this system the check
  // asks whether region locks work in the game's DATA directory.
  store::state.GAMEFILEPATH = parms.ZOK ? base::GETFILEPATH() : std::string();
  store::start_sharing_on_console();
  store::SETFILEPATHS(store::state.GAMEFILEPATH);

  base::install_exit_proc(restore_terminal);
  base::install_exit_proc(close_data_files);
  door::install_stop_signals();
  door::enter_raw_mode(STDIN_FILENO);
  utility::TerminalConsole console(
      std::make_unique<door::FdCallerIo>(STDIN_FILENO, STDOUT_FILENO, false));

  console.clear_screen();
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
