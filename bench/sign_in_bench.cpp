// Sign-in on one node: LOADPARM of the last of n enrolled players (it reads
// every record before it, then writes the caller's back) and a sign-in of
// an unknown caller (a full scan of all n, nothing written), with locks and
// durable commits as in play. n = 1000, 5000 and 22399 (every player key).
// Prints the seconds per sign-in of each.
//
//   sign_in_bench [runs per case, default 5]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "door/door_driver.h"
#include "game/sign_in.h"
#include "keyed/status.h"
#include "store/game_files.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/master.h"
#include "store/players.h"
#include "store/share.h"
#include "store/state.h"

namespace {

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string name_of(int n) { return "PLAYER " + std::to_string(n); }

// A game directory with n players, numbers 1..n, the master count n.
void enrol(const std::filesystem::path& dir, int n) {
  std::filesystem::create_directories(dir / "DATA");
  store::state.GAMEFILEPATH = dir.string() + "/";
  store::SETFILEPATHS(store::state.GAMEFILEPATH);
  if (!store::start_sharing()) std::fprintf(stderr, "note: no region locks here\n");
  store::OPENDATABASE1(store::state.NEWYES);
  store::OPENDATABASE2(store::state.NEWYES);
  store::OPENDATABASE3(store::state.NEWYES);
  keyed::sf.durable_commits = false;  // setting up only
  store::GAMEREC master;
  store::ADDMASTREC(master);
  for (int i = 1; i <= n; ++i) {
    store::PLAYERREC rec;
    store::INITPLAYER(rec);
    rec.NUMBER = static_cast<std::int16_t>(i);
    store::IN100(rec.NUMBER, rec.CODENO);
    rec.NAME = name_of(i);
    rec.GAMBLER = "Alias " + std::to_string(i);
    rec.MONEY = 100;
    bool ok = false;
    store::ADDPLAYER(rec, ok);
    if (!ok) std::abort();
  }
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::always,
                     [&](store::LockedSet& t) {
                       if (!t.find_read("  ", master)) std::abort();
                       store::master_count(master) = static_cast<std::int16_t>(n);
                       t.write(master);
                     });
  keyed::sf.durable_commits = true;
}

double seconds_per_sign_in(const std::string& first, const std::string& last, int runs,
                           char expected) {
  door::kit.USER_FIRST_NAME = first;
  door::kit.USER_LAST_NAME = last;
  double total = 0;
  for (int r = 0; r < runs; ++r) {
    std::string name, alias;
    std::int16_t number = 0, limit = 0;
    std::uint8_t table = 0;
    char newx = ' ';
    const double start = now_seconds();
    game::LOADPARM(name, alias, number, limit, table, newx);
    total += now_seconds() - start;
    if (newx != expected) std::abort();
  }
  return total / runs;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  keyed::unit_startup();
  const auto base = std::filesystem::temp_directory_path() / "tolv-sign-in-bench";
  std::printf("%8s  %22s  %22s\n", "players", "last player (s/op)", "full scan (s/op)");
  for (const int n : {1000, 5000, int{store::MAXPLAYERNO}}) {
    std::filesystem::remove_all(base);
    enrol(base, n);
    const double last = seconds_per_sign_in("PLAYER", std::to_string(n), runs, 'N');
    const double scan = seconds_per_sign_in("NOBODY", "KNOWN", runs, 'Y');
    std::printf("%8d  %22.4f  %22.4f\n", n, last, scan);
    store::CLEANUP1();
    store::CLEANUP2();
    store::CLEANUP3();
  }
  std::filesystem::remove_all(base);
}
