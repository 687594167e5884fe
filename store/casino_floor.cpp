#include "store/casino_floor.h"

#include "store/game_record.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/master.h"
#include "store/tables.h"

namespace store {
namespace {

std::uint8_t seats_taken(const GAMEREC& table) {
  std::uint8_t taken = 0;
  for (std::size_t seat = 1; seat <= SEATS; ++seat) {
    if (table.CHAIRS[seat] > 0) ++taken;
  }
  return taken;
}

}  // namespace

std::vector<TableInPlay> tables_in_play() {
  for (int table = 1; table <= MASTERTABLES; ++table) {
    GAMEREC seen;
    bool found = false;
    FINDGAME(table_key(table), seen, found);
    if (found) FREEDEADSEATS(table_key(table), seen);
  }
  std::vector<TableInPlay> tables;
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    tables.clear();
    GAMEREC master;
    const bool has_master = t.find_read(MASTERKEY, master);
    for (int table = 1; table <= MASTERTABLES; ++table) {
      GAMEREC rec;
      if (!t.find_read(table_key(table), rec)) continue;
      const std::uint8_t taken = seats_taken(rec);
      if (taken == 0) continue;
      tables.push_back({static_cast<std::uint8_t>(table), taken,
                        has_master ? master_limit(master, table) : std::int16_t{0}});
    }
  });
  return tables;
}

std::int16_t table_limit(std::uint8_t table, std::int16_t fallback) {
  if (table < 1 || table > MASTERTABLES) return fallback;
  GAMEREC master;
  bool found = false;
  GETMASTREC(master, found);
  return found ? master_limit(master, table) : fallback;
}

}  // namespace store
