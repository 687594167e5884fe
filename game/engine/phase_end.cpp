/*
 * Ends one seat's part of a phase, or a turn that has run out of time, and moves the table on when
 * no action code is left. A seat's change is made in its own locked step, which reads the record
 * afresh and writes only if the phase and the seat's code still fit. Where CHECKACTION_END
 * follows, it takes the lock again and decides from a new read, so whatever happened between the
 * two steps counts.
 */
#include "game/engine/phase_end.h"

#include "game/engine/phases.h"
#include "screens/clock_service.h"
#include "store/heartbeat.h"
#include "store/locked_step.h"

namespace game::engine {
namespace {

// The seat's part of the phase is over; a turn passes to the lowest waiting
// seat with a fresh turn's time.
void end_part(store::GAMEREC& rec, std::uint8_t seat, std::uint8_t mode, std::int32_t now,
              std::int32_t today) {
  rec.ACTIONS[seat] = NOTHING_PENDING;
  bool passed = false;
  // The search starts at seat 1, not after the seat that finished: {0, 1, 1} becomes {0, 2, 1}. In
  // SEAT_PART mode the loop body never runs, so passed stays false and no fresh turn time is
  // given.
  for (std::size_t next = 1; mode == SEAT_TURN && next <= store::SEATS; ++next) {
    if (rec.ACTIONS[next] != MUST_ACT) continue;
    rec.ACTIONS[next] = HAS_TURN;
    passed = true;
    break;
  }
  store::stamp_change(rec, today, now);
  if (passed) {
    std::int32_t period = 0;
    // The argument is the phase before the one being timed, just as CHECKACTION_END passes 4 when
    // phase 4 ends and the first turn begins: here 5 - 1 = 4.
    store::IMPULSETIME(static_cast<std::uint8_t>(rec.FUNC - 1), period);
    store::deadline(rec) = now + period;
  }
}

}  // namespace

void CHECKACTION_END(const store::KEY1& key, std::uint8_t phase, std::uint8_t& pending) {
  pending = 0;
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  std::int32_t period = 0;
  store::IMPULSETIME(phase, period);
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       if (!t.find_read(key, rec)) return;
                       // The codes are scanned whatever phase the table is in, so pending can be 1
                       // although `phase` has already passed.
                       for (std::uint8_t action : rec.ACTIONS) {
                         if (action != NOTHING_PENDING) pending = 1;
                       }
                       if (pending || !store::phase_due(rec, phase, true, now, today)) return;
                       store::move_phase(rec, now, today, period);
                       t.write(rec);
                     });
}

bool END_SEAT_STEP(const store::KEY1& key, std::uint8_t seat, std::uint8_t phase) {
  if (!store::valid_seat(seat)) return false;
  bool landed = false;
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       if (!t.find_read(key, rec) || rec.FUNC != phase) return;
                       if (rec.ACTIONS[seat] == NOTHING_PENDING) return;
                       store::changed_time(rec) = screens::TIMESTAMP();
                       rec.ACTIONS[seat] = NOTHING_PENDING;
                       t.write(rec);
                       landed = true;
                     });
  return landed;
}

bool NEXTPLAYER(const store::KEY1& key, std::uint8_t seat, std::uint8_t phase, std::uint8_t mode) {
  if (!store::valid_seat(seat)) return false;
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  bool landed = false;
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       if (!t.find_read(key, rec) || rec.FUNC != phase) return;
                       // A repeat of a call that landed finds code 0 here and changes nothing.
                       if (rec.ACTIONS[seat] != (mode == SEAT_TURN ? HAS_TURN : MUST_ACT)) return;
                       end_part(rec, seat, mode, now, today);
                       t.write(rec);
                       landed = true;
                     });
  std::uint8_t pending = 0;
  // Asked even when nothing landed: another node may have cleared the last code and not yet ended
  // the phase.
  CHECKACTION_END(key, phase, pending);
  return landed;
}

void END_OVERDUE_TURN(const store::KEY1& key) {
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       if (!t.find_read(key, rec) || rec.FUNC != TURNS) return;
                       if (store::since_stamp_day(now, today, store::changed_day(rec)) < store::deadline(rec)) {
                         return;
                       }
                       for (std::uint8_t seat = 1; seat <= store::SEATS; ++seat) {
                         if (rec.ACTIONS[seat] != HAS_TURN) continue;
                         end_part(rec, seat, SEAT_TURN, now, today);
                         t.write(rec);
                         // Stopping after one seat matters, because end_part may just have given
                         // the turn to a later one: {2, 1, 1} is now {0, 2, 1}, and going on would
                         // end seat 2's new turn as well.
                         return;
                       }
                     });
  std::uint8_t pending = 0;
  CHECKACTION_END(key, TURNS, pending);
}

}  // namespace game::engine
