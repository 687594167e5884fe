#include "store/tables.h"

#include "base/console.h"
#include "store/heartbeat.h"
#include "store/locked_step.h"
#include "store/seat_liveness.h"
#include "store/share.h"
#include "store/stamps.h"
#include "store/table_phases.h"

namespace store {
namespace {


// As at the end of a turn: the lowest waiting seat gets the turn and a
// fresh turn's time. With nobody waiting the next node to look ends the
// phase.
void pass_turn(GAMEREC& rec) {
  for (std::size_t seat = 1; seat <= SEATS; ++seat) {
    if (rec.ACTIONS[seat] != MUST_ACT) continue;  // dealt in, its turn to come
    rec.ACTIONS[seat] = HAS_TURN;
    std::int32_t period = 0;
    IMPULSETIME(TURNS - 1, period);
    stamp_change(rec, DATESTAMP2(), TIMESTAMP2());
    deadline(rec) = changed_time(rec) + period;
    return;
  }
}

// GIVEUPSEAT's change, on the record read under the lock: frees every seat
// of `player`, passes the turn on when the leaving seat had it. Returns
// false when nobody is left; the record is then neither written nor removed.
bool leave_seats(GAMEREC& rec, std::int16_t player) {
  std::size_t vacated = 0;
  int remaining = 0;
  for (std::size_t i = 1; i <= SEATS; ++i) {
    if (rec.CHAIRS[i] == player) {
      rec.CHAIRS[i] = 0;
      vacated = i;
    } else if (rec.CHAIRS[i] > 0) {
      ++remaining;
    }
  }
  if (remaining == 0) return false;
  if (vacated != 0) {
    const bool had_turn = rec.ACTIONS[vacated] == HAS_TURN;
    rec.ACTIONS[vacated] = NOTHING_PENDING;
    rec.SAVEACT[vacated] = 0;
    rec.BETS[vacated] = 0;  // its cards in DATA stay
    if (rec.FUNC == TURNS && had_turn) pass_turn(rec);
  }
  return true;
}

// Writes the change back, or deletes the table when its last player left.
void give_up(LockedSet& t, GAMEREC& rec, std::int16_t player) {
  if (leave_seats(rec, player)) {
    t.write(rec);
  } else {
    t.remove();
  }
}

}  // namespace

void INITGAME(GAMEREC& rec) {
  rec.CODENO.assign(1, ' ');
  rec.CHAIRS.fill(0);
  rec.BETS.fill(0);
  rec.CARDS.fill(0);
  rec.DATA.fill(0);
  rec.ACTIONS.fill(0);
  rec.SAVEACT.fill(0);
  rec.SHOE.fill(0);
  rec.TOPCARD = 0;
  rec.FUNC = BETWEEN_ROUNDS;
  rec.BLACKJACK = 0;
  rec.EXTRA = 0;
  stamp_change(rec, DATESTAMP2(), TIMESTAMP2());
  deadline(rec) = changed_time(rec) + 3;
}

void FINDGAME(const KEY1& key, GAMEREC& rec, bool& found) {
  found = false;
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed,
              [&](LockedSet& t) { found = t.find_read(key, rec); });
}

void FINDOPENSEAT(const KEY1& key, std::uint8_t /*table*/, bool& open) {
  GAMEREC rec;
  bool found = false;
  FINDGAME(key, rec, found);
  open = !found;
  for (std::size_t seat = 1; found && seat <= SEATS; ++seat) {
    if (rec.CHAIRS[seat] == 0) open = true;
  }
}

void GAMESEAT(const KEY1& key, std::int16_t player, std::uint8_t& seat, bool& ok) {
  ok = false;
  seat = 0;
  bool held_already = false;
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    bool found = t.find_read(key, rec);
    // Seats whose nodes are gone go first, the newcomer's own old seat
    // among them: at a table nobody else beats at, nothing else frees them.
    for (std::size_t i = 1; found && i <= SEATS; ++i) {
      const std::int16_t holder = rec.CHAIRS[i];
      if (holder <= 0 || seat_holder_alive(holder)) continue;
      give_up(t, rec, holder);
      found = t.find_read(key, rec);
    }
    // Held before the seat is written, so that no node sees it free.
    const bool held = hold_seat_liveness(player);
    for (std::size_t i = 1; found && seat == 0 && i <= SEATS; ++i) {
      if (rec.CHAIRS[i] == player) {
        seat = static_cast<std::uint8_t>(i);
        held_already = true;
      }
    }
    if (!held) held_already = true;  // his node runs on, at another table
    if (held_already) {
      base::console_line("Player already in game.");
      return;
    }
    if (!found) {
      INITGAME(rec);
      rec.CHAIRS[1] = player;
      rec.CODENO = key;
      t.add(rec);
      seat = 1;
      ok = true;
      return;
    }
    for (std::size_t i = 1; i <= SEATS; ++i) {
      if (rec.CHAIRS[i] != 0) continue;
      // The newcomer joins the round in whatever phase it is.
      rec.CHAIRS[i] = player;
      changed_time(rec) = TIMESTAMP2();
      t.write(rec);
      seat = static_cast<std::uint8_t>(i);
      ok = true;
      return;
    }
  });
  if (!held_already) refresh_size(state.GAME);
}

void GIVEUPSEAT(const KEY1& key, std::int16_t player) {
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(key, rec)) return;
    give_up(t, rec, player);
  });
  restore_sharing();
}

bool FREEDEADSEATS(const KEY1& key, const GAMEREC& seen) {
  bool freed = false;
  for (std::size_t i = 1; i <= SEATS; ++i) {
    const std::int16_t player = seen.CHAIRS[i];
    if (player <= 0 || seat_holder_alive(player)) continue;
    locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
      GAMEREC rec;
      if (!t.find_read(key, rec)) return;
      // The node may have been replaced since the look: a player who sat
      // down again holds his byte before his seat shows.
      if (rec.CHAIRS[i] != player || seat_holder_alive(player)) return;
      give_up(t, rec, player);
      freed = true;
    });
  }
  return freed;
}

void UPGAMENOBET(const KEY1& key, std::uint8_t seat, std::uint8_t phase, bool& ok) {
  ok = false;
  if (!valid_seat(seat)) return;
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(key, rec) || rec.FUNC != phase || rec.ACTIONS[seat] == NOTHING_PENDING) return;
    rec.BETS[seat] = 0;
    rec.ACTIONS[seat] = NOTHING_PENDING;
    rec.SAVEACT[seat] = 0;
    t.write(rec);
    ok = true;
  });
}

void IMPULSEUPDATE(const KEY1& key, std::uint8_t phase, bool force, std::int32_t now,
                   std::int32_t today) {
  impulse_update_if(key, phase, [force](const GAMEREC&) { return force; }, now, today);
}

void impulse_update_if(const KEY1& key, std::uint8_t phase,
                       const std::function<bool(const GAMEREC&)>& force, std::int32_t now,
                       std::int32_t today) {
  std::int32_t period = 0;
  IMPULSETIME(phase, period);  // the time-out of the phase being left
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(key, rec)) return;
    if (!phase_due(rec, phase, force(rec), now, today)) return;
    move_phase(rec, now, today, period);
    t.write(rec);
  });
}

}  // namespace store
