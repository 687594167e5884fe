/*
 * Works out which tables have players and what limit each one carries. tables_in_play copies the
 * table records in one locked step, has FREEDEADSEATS clear the seats of gone nodes, and copies
 * them again if any were freed. It then joins each occupied table with its limit from the master
 * record, or 0 without one.
 */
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

// Every table's record, by table number, as one locked step reads them.
std::vector<GAMEREC> read_tables() {
  std::vector<GAMEREC> records;
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    // Cleared inside the step, so that running it again could not list a table twice.
    records.clear();
    for (int table = 1; table <= MASTERTABLES; ++table) {
      GAMEREC rec;
      if (t.find_read(table_key(table), rec)) records.push_back(rec);
    }
  });
  return records;
}

}  // namespace

std::vector<TableInPlay> tables_in_play() {
  std::vector<GAMEREC> records = read_tables();
  bool freed = false;
  // The call stands left of the || so that it still runs for later tables once freed is true.
  for (const GAMEREC& rec : records) freed = FREEDEADSEATS(rec.CODENO, rec) || freed;
  if (freed) records = read_tables();
  GAMEREC master;
  bool has_master = false;
  GETMASTREC(master, has_master);
  std::vector<TableInPlay> tables;
  for (const GAMEREC& rec : records) {
    const std::uint8_t taken = seats_taken(rec);
    if (taken == 0) continue;
    // A table's number is the distance of its key character from the master key's.
    const auto table = static_cast<std::uint8_t>(rec.CODENO[0] - MASTERKEY[0]);
    tables.push_back({table, taken, has_master ? master_limit(master, table) : std::int16_t{0}});
  }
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
