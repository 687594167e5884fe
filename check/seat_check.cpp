/*
 * Gathers the occupied seats of the tables in one locked step, then judges them one by one after
 * that step has ended. Seats held for a gone node become notes and drop out; the rest are tested
 * for a second seat and for a player record. The map of first seats carries what earlier seats
 * showed to the later ones.
 */
#include "check/seat_check.h"

#include <map>
#include <utility>

#include "keyed/status.h"
#include "store/game_files.h"
#include "store/game_record.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/players.h"
#include "store/seat_liveness.h"

namespace check {
namespace {

struct Seat {
  int table;
  int seat;
};

std::string where(const Seat& s) {
  return "seat " + std::to_string(s.seat) + " of table " + std::to_string(s.table);
}

// Every seat taken, with its player, as one locked step reads them.
std::vector<std::pair<Seat, std::int16_t>> seats_taken() {
  std::vector<std::pair<Seat, std::int16_t>> taken;
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       // Starting from empty keeps a seat from being listed twice should the step
                       // run this body again.
                       taken.clear();
                       for (int table = 1; table <= store::MASTERTABLES; ++table) {
                         store::GAMEREC rec;
                         if (!t.find_read(store::table_key(table), rec)) continue;
                         for (int seat = 1; seat <= store::SEATS; ++seat) {
                           const std::int16_t player = rec.CHAIRS[static_cast<std::size_t>(seat)];
                           // Zero or a negative number counts as an empty chair.
                           if (player > 0) taken.push_back({{table, seat}, player});
                         }
                       }
                     });
  return taken;
}

}  // namespace

SetReport seat_report() {
  // The opens may set their own error handler; restoring the caller's keeps it in charge of the
  // reads below.
  const auto error_proc = keyed::sf.SFERRORPROC;
  bool created = false;
  store::OPENDATABASE1(created);
  store::OPENDATABASE2(created);
  keyed::sf.SFERRORPROC = error_proc;

  SetReport report;
  std::vector<std::string>& faults = report.faults;
  std::map<std::int16_t, Seat> first_seat;
  for (const auto& [seat, player] : seats_taken()) {
    if (!store::seat_holder_alive(player)) {
      report.notes.push_back("Seat " + std::to_string(seat.seat) + " of table " +
                             std::to_string(seat.table) + " is held for player " +
                             std::to_string(player) +
                             " by a node that is gone; the next node at the table frees it");
      // Skipped before the map is touched, so a gone node's seat never counts as a player's first.
      continue;
    }
    // An existing entry stays as it is, and seats come in table order: a player at tables 1, 2 and
    // 10 gives two faults, both naming table 1.
    const auto [first, fresh] = first_seat.emplace(player, seat);
    if (!fresh) {
      faults.push_back("Player " + std::to_string(player) + " sits at " + where(first->second) +
                       " and at " + where(seat));
    }
    store::KEY2 key;
    store::IN100(player, key);
    store::PLAYERREC rec;
    bool found = false;
    store::FINDPLAYER(key, rec, found);
    if (!found) {
      faults.push_back("Seat " + std::to_string(seat.seat) + " of table " +
                       std::to_string(seat.table) + " holds player " + std::to_string(player) +
                       ", who has no player record");
    }
  }
  store::CLEANUP2();
  store::CLEANUP1();
  return report;
}

}  // namespace check
