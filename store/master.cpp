/*
 * Reads and changes the master record through locked_step on state.GAME. UPMASTER and
 * UPLIMITMASTER work on a copy read under the lock, so two nodes raising the count at the same
 * time get different numbers. When the record is missing, their bodies return before any write.
 */
#include "store/master.h"

#include "store/keys.h"
#include "store/locked_step.h"
#include "store/tables.h"

namespace store {
namespace {

// Searched with two blanks: the index cuts it to its one-character key.
const KEY1 MASTERSEARCHKEY = "  ";

}  // namespace

void ADDGAME(GAMEREC& rec) {
  locked_step(state.GAME, SizeRefresh::none, Flush::always, [&](LockedSet& t) { t.add(rec); });
}

void ADDMASTREC(GAMEREC& rec) {
  INITGAME(rec);
  rec.CODENO = MASTERKEY;
  for (int table = 1; table <= MASTERTABLES; ++table) set_master_limit(rec, table, 100);
  ADDGAME(rec);
  // ADDGAME asks for no size refresh, so the lock length is brought up to date here.
  refresh_size(state.GAME);
}

void GETMASTREC(GAMEREC& rec, bool& found) {
  found = false;
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed,
              [&](LockedSet& t) { found = t.find_read(MASTERSEARCHKEY, rec); });
}

void UPMASTER(std::int16_t& number, bool& ok) {
  ok = false;
  locked_step(state.GAME, SizeRefresh::before, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(MASTERSEARCHKEY, rec)) return;
    std::int16_t& count = master_count(rec);
    count = static_cast<std::int16_t>(count + 1);
    // A stored count of 1 becomes 2, and 2 is the number issued.
    number = count;
    t.write(rec);
    ok = true;
  });
}

void UPLIMITMASTER(std::uint8_t table, std::int16_t limit) {
  if (table < 1 || table > MASTERTABLES) return;
  locked_step(state.GAME, SizeRefresh::before, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(MASTERSEARCHKEY, rec)) return;
    set_master_limit(rec, table, limit);
    t.write(rec);
  });
}

}  // namespace store
