// tolvcheck: the sysop's check of a game directory's shared files.
//
//   tolvcheck [--repair] [GAME DIRECTORY]
//
// Checks the table, player and chat sets under DIRECTORY/DATA (default: the
// current directory), then, when the table and player sets are sound, the
// seats of every table against the players (seat_check.h), and prints what
// it finds. With --repair, an index at
// fault is rebuilt from its data file's records (file_set_check.h). Safe
// while nodes play: it takes the same locks. Without --repair it changes no
// file; a journal a dead node left is reported, and settled by --repair.
//
// Exit code: 0 all sound (after the repair, with --repair), 1 faults, 2 the
// command line or directory cannot be used, 3 a storage error stopped the
// check (report in SEFARO.ERR in the current directory).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/halt.h"
#include "check/file_set_check.h"
#include "check/report.h"
#include "check/seat_check.h"
#include "keyed/status.h"
#include "store/game_files.h"
#include "store/share.h"

namespace {

constexpr int SOUND = 0;
constexpr int FAULTS = 1;
constexpr int UNUSABLE = 2;
constexpr int STORAGE_ERROR = 3;

void storage_error() {
  std::fprintf(stderr, "\ntolvcheck: storage error %u, the check stopped (see SEFARO.ERR)\n",
               static_cast<unsigned>(keyed::sf.SFSTATUS));
  base::Halt(STORAGE_ERROR);
}

int usage() {
  std::fputs("usage: tolvcheck [--repair] [GAME DIRECTORY]\n", stderr);
  return UNUSABLE;
}

std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

int main(int argc, char** argv) {
  bool repair = false;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--repair") {
      repair = true;
    } else if (arg.empty() || arg[0] == '-' || !dir.empty()) {
      return usage();
    } else {
      dir = arg;
    }
  }
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  if (!std::filesystem::is_directory(dir + "DATA")) {
    std::fprintf(stderr, "tolvcheck: %sDATA is not a directory\n",
                 check::printable(dir).c_str());
    return UNUSABLE;
  }

  keyed::unit_startup();
  store::state.GAMEFILEPATH = dir;
  store::SETFILEPATHS(dir);
  if (!store::start_sharing()) {
    std::puts("Byte-range locks do not work here: run tolvcheck only while no node plays.");
  }
  keyed::sf.SFERRORPROC = storage_error;

  const std::vector<check::SetSpec> sets = check::game_set_specs();
  std::printf("Checking %sDATA\n", check::printable(dir).c_str());
  std::size_t faults = 0;
  bool tables_and_players_settled = true;
  for (const check::SetSpec& spec : sets) {
    const check::SetReport report =
        repair ? check::repair_file_set(spec) : check::check_file_set(spec);
    const std::string title = name_of(spec.set->FILENM) + ", " + name_of(spec.set->INDEXNM);
    std::fputs(check::format_set(title, name_of(spec.set->INDEXNM), report, repair).c_str(), stdout);
    faults += report.faults.size();
    // Opening a set through the store makes a missing journal and settles a
    // pending one: the seats are looked at only where that changes nothing.
    const bool settled = report.faults.empty() && (repair || report.notes.empty()) &&
                         std::filesystem::exists(spec.set->JOURNALNM);
    if (spec.set != &store::state.CHAT && !settled) tables_and_players_settled = false;
  }
  if (tables_and_players_settled) {
    const check::SetReport seats = check::seat_report();
    std::fputs(check::format_set("Seats at the tables", "", seats, repair).c_str(), stdout);
    faults += seats.faults.size();
  }
  std::puts(faults == 0 ? "All sound." : "Faults found.");
  return faults == 0 ? SOUND : FAULTS;
}
