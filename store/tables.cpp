#include "store/tables.h"

#include "base/console.h"
#include "store/heartbeat.h"
#include "store/locked_step.h"
#include "store/share.h"
#include "store/stamps.h"

namespace store {
namespace {

constexpr std::uint8_t TURNS = 5;       // the players' turns
constexpr std::uint8_t WAITS_TURN = 1;  // action: dealt in, turn to come
constexpr std::uint8_t HAS_TURN = 2;    // action: this seat's turn now

// A seat number from a caller indexes the record's per-seat arrays.
bool valid_seat(std::uint8_t seat) { return seat >= 1 && seat <= 5; }

// As at the end of a turn: the lowest waiting seat gets the turn and a
// fresh turn's time. With nobody waiting the next node to look ends the
// phase.
void pass_turn(GAMEREC& rec) {
  for (std::size_t seat = 1; seat <= 5; ++seat) {
    if (rec.ACTIONS[seat] != WAITS_TURN) continue;
    rec.ACTIONS[seat] = HAS_TURN;
    std::int32_t period = 0;
    IMPULSETIME(4, period);
    rec.IMPULSE[2] = DATESTAMP2();
    rec.IMPULSE[4] = TIMESTAMP2();
    rec.IMPULSE[1] = rec.IMPULSE[4] + period;
    return;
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
  rec.FUNC = 0;
  rec.BLACKJACK = 0;
  rec.EXTRA = 0;
  rec.IMPULSE[2] = DATESTAMP2();
  rec.IMPULSE[4] = TIMESTAMP2();
  rec.IMPULSE[1] = rec.IMPULSE[4] + 3;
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
  for (std::size_t seat = 1; found && seat <= 5; ++seat) {
    if (rec.CHAIRS[seat] == 0) open = true;
  }
}

void GAMESEAT(const KEY1& key, std::int16_t player, std::uint8_t& seat, bool& ok) {
  ok = false;
  seat = 0;
  bool already_seated = false;
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(key, rec)) {
      INITGAME(rec);
      rec.CHAIRS[1] = player;
      rec.CODENO = key;
      t.add(rec);
      seat = 1;
      ok = true;
      return;
    }
    for (std::size_t i = 1; i <= 5; ++i) {
      if (rec.CHAIRS[i] == player) {
        seat = static_cast<std::uint8_t>(i);
        already_seated = true;
        base::console_line("Player already in game.");
        return;
      }
    }
    for (std::size_t i = 1; i <= 5; ++i) {
      if (rec.CHAIRS[i] != 0) continue;
      // The newcomer joins the round in whatever phase it is.
      rec.CHAIRS[i] = player;
      rec.IMPULSE[4] = TIMESTAMP2();
      t.write(rec);
      seat = static_cast<std::uint8_t>(i);
      ok = true;
      return;
    }
  });
  if (!already_seated) refresh_size(state.GAME);
}

void GIVEUPSEAT(const KEY1& key, std::int16_t player) {
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(key, rec)) return;
    std::size_t vacated = 0;
    int remaining = 0;
    for (std::size_t i = 1; i <= 5; ++i) {
      if (rec.CHAIRS[i] == player) {
        rec.CHAIRS[i] = 0;
        vacated = i;
      } else if (rec.CHAIRS[i] > 0) {
        ++remaining;
      }
    }
    if (remaining == 0) {
      t.remove();
      return;
    }
    if (vacated != 0) {
      const bool had_turn = rec.ACTIONS[vacated] == HAS_TURN;
      rec.ACTIONS[vacated] = 0;
      rec.SAVEACT[vacated] = 0;
      rec.BETS[vacated] = 0;  // its cards in DATA stay
      if (rec.FUNC == TURNS && had_turn) pass_turn(rec);
    }
    t.write(rec);
  });
  restore_sharing();
}

void UPGAMENOBET(const KEY1& key, std::uint8_t seat, bool& ok) {
  ok = false;
  if (!valid_seat(seat)) return;
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(key, rec)) return;
    rec.BETS[seat] = 0;
    rec.ACTIONS[seat] = 0;
    rec.SAVEACT[seat] = 0;
    t.write(rec);
    ok = true;
  });
}

void FINISHGAMEACTION(const KEY1& key, std::uint8_t seat) {
  if (!valid_seat(seat)) return;
  locked_step(state.GAME, SizeRefresh::none, Flush::always, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(key, rec)) return;
    rec.ACTIONS[seat] = 0;
    t.write(rec);
  });
}

void IMPULSEUPDATE(const KEY1& key, std::uint8_t phase, bool force, std::int32_t now,
                   std::int32_t today) {
  std::int32_t period = 0;
  IMPULSETIME(phase, period);  // the time-out of the phase being left
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    if (!t.find_read(key, rec)) return;
    if (!phase_due(rec, phase, force, now, today)) return;
    move_phase(rec, now, today, period);
    t.write(rec);
  });
}

}  // namespace store
