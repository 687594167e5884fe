// The system tests' hand on a game directory's table and chat files, through
// the store as the game nodes use it, while nodes run:
//
//   table_store_tool <game path> hold <deadline>
//       table 1 stays between rounds until the time stamp <deadline> of
//       today (on the clock TOLV_CLOCK sets); a table not made yet is made
//       with every seat empty, for the callers to sit down at
//   table_store_tool <game path> send <sender> <receiver> <line 1> <line 2>
//       a message from seat <sender> to seat <receiver> of table 1, stored
//       exactly as given, as any program writing the shared chat file could
//   table_store_tool <game path> seat <table> <first player> <count>
//       seats players <first player> onward at table <table>, as their nodes
//       would, writes "seated" and holds their seats alive (seat_liveness.h)
//       until its standard input ends
//
// The game path ends in "/"; its DATA folder exists.

#include <cstdlib>
#include <iostream>
#include <string>

#include "base/clock.h"
#include "base/halt.h"
#include "keyed/status.h"
#include "store/chat_store.h"
#include "store/game_files.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/share.h"
#include "store/state.h"
#include "store/tables.h"
#include "tests/system/tool_files.h"

namespace {

void hold(std::int32_t deadline) {
  const store::KEY1 key = store::table_key(1);
  store::locked_step(store::state.GAME, store::SizeRefresh::before_and_after,
                     store::Flush::if_changed, [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       const bool found = t.find_read(key, rec);
                       if (!found) {
                         store::INITGAME(rec);
                         rec.CODENO = key;
                       }
                       rec.FUNC = 0;
                       rec.IMPULSE[1] = deadline;
                       rec.IMPULSE[2] = base::date_stamp();
                       if (found) {
                         t.write(rec);
                       } else if (!t.add(rec)) {
                         base::Halt(2);
                       }
                     });
}

void seat(int table, std::int16_t first, int count) {
  for (std::int16_t player = first; player < first + count; ++player) {
    std::uint8_t seat_taken = 0;
    bool ok = false;
    store::GAMESEAT(store::table_key(table), player, seat_taken, ok);
    if (!ok) base::Halt(4);
  }
  std::cout << "seated" << std::endl;
  std::string rest;
  while (std::getline(std::cin, rest)) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[2];
  if (!tools::open_game_files(argv[1])) return 3;
  if (command == "hold" && argc == 4) {
    hold(std::atoi(argv[3]));
  } else if (command == "send" && argc == 7) {
    store::SENDCHAT(1, static_cast<std::uint8_t>(std::atoi(argv[3])),
                    static_cast<std::uint8_t>(std::atoi(argv[4])), argv[5], argv[6]);
  } else if (command == "seat" && argc == 6) {
    seat(std::atoi(argv[3]), static_cast<std::int16_t>(std::atoi(argv[4])), std::atoi(argv[5]));
  } else {
    base::Halt(2);
  }
  base::Halt(0);
}
