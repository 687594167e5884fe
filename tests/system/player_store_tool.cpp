// The system tests' stand-in for enrolment and for a busy game node, on a
// game directory's player file, through the store as the programs use it:
//
//   player_store_tool <game path> add <name> <alias> <bank> <face>
//       issues the next player number and files the player under it
//   player_store_tool <game path> skip
//       issues the next player number and files nothing under it
//   player_store_tool <game path> show
//       "count" TAB the master record's count (-1 without a master record),
//       then one line per player record: number TAB name TAB alias TAB bank
//       TAB face
//   player_store_tool <game path> alias <number> <alias>
//       gives the player the alias, bytes as given, as the sysop's utility
//       files a new one
//   player_store_tool <game path> credit <number> <stop file>
//       adds 1 to the player's bank, one locked step at a time as a game
//       node ends visits, every few milliseconds until <stop file> exists;
//       then prints how many it added
//
// The game path ends in "/"; its DATA folder exists.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/halt.h"
#include "keyed/status.h"
#include "store/game_files.h"
#include "store/keys.h"
#include "store/master.h"
#include "store/players.h"
#include "store/share.h"
#include "store/state.h"
#include "store/tables.h"
#include "tests/system/tool_files.h"

namespace {

std::int16_t issue_number() {
  store::GAMEREC master;
  bool found = false;
  store::GETMASTREC(master, found);
  if (!found) store::ADDMASTREC(master);
  std::int16_t number = 0;
  bool ok = false;
  store::UPMASTER(number, ok);
  if (!ok) base::Halt(2);
  return number;
}

void add(const std::string& name, const std::string& alias, int bank, int face) {
  store::PLAYERREC rec;
  store::INITPLAYER(rec);
  rec.NUMBER = issue_number();
  store::IN100(rec.NUMBER, rec.CODENO);
  rec.NAME = name;
  rec.GAMBLER = alias;
  rec.MONEY = bank;
  rec.FACEID = static_cast<std::int16_t>(face);
  bool ok = false;
  store::ADDPLAYER(rec, ok);
  if (!ok) base::Halt(2);
}

void show() {
  store::GAMEREC master;
  bool found = false;
  store::GETMASTREC(master, found);
  const int count = found ? store::master_count(master) : 0;
  std::printf("count\t%d\n", found ? count : -1);
  for (int n = 1; n <= count; ++n) {
    store::KEY2 key;
    store::IN100(static_cast<std::int16_t>(n), key);
    store::PLAYERREC rec;
    store::FINDPLAYER(key, rec, found);
    if (found) {
      std::printf("%d\t%s\t%s\t%d\t%d\n", n, rec.NAME.c_str(), rec.GAMBLER.c_str(), rec.MONEY,
                  rec.FACEID);
    }
  }
}

void alias(int number, const std::string& alias) {
  store::KEY2 key;
  store::IN100(static_cast<std::int16_t>(number), key);
  bool ok = false;
  store::change_alias(key, alias, ok);
  if (!ok) base::Halt(2);
}

void credit(int number, const std::string& stop_file) {
  store::KEY2 key;
  store::IN100(static_cast<std::int16_t>(number), key);
  int credits = 0;
  do {
    std::int32_t minutes = 1;
    store::PLAYERENDRESET(key, minutes);
    ++credits;
    ::usleep(2000);
  } while (::access(stop_file.c_str(), F_OK) != 0);
  std::printf("%d\n", credits);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[2];
  if (!tools::open_game_files(argv[1])) return 3;
  if (command == "add" && argc == 7) {
    add(argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]));
  } else if (command == "skip") {
    issue_number();
  } else if (command == "show") {
    show();
  } else if (command == "alias" && argc == 5) {
    alias(std::atoi(argv[3]), argv[4]);
  } else if (command == "credit" && argc == 5) {
    credit(std::atoi(argv[3]), argv[4]);
  } else {
    base::Halt(2);
  }
  base::Halt(0);
}
