/*
 * Works out how long a phase lasts, whether it may end, and what the record holds in the next one.
 * phase_due comes before move_phase, which does not check the deadline itself; both work on the
 * record passed in and write no file.
 */
#include "store/heartbeat.h"

#include "store/state.h"
#include "store/table_phases.h"

namespace store {

std::int32_t impulse_time(std::uint8_t phase, std::int16_t wait) {
  int seconds;
  switch (phase) {
    case BETWEEN_ROUNDS: seconds = 25; break;
    case BETTING: case DEALERS_HAND: case SETTLEMENT: seconds = wait; break;
    case DEALING: case TURNS: seconds = 3 * wait; break;
    case PICKING_UP: case INSURANCE_SURRENDER: seconds = 3 * wait + 15; break;
    default: seconds = 5; break;
  }
  // Narrowing wraps: a wait of 11000 gives 33000 while DEALING, returned as -32536.
  return static_cast<std::int16_t>(seconds);
}

void IMPULSETIME(std::uint8_t phase, std::int32_t& period) {
  period = impulse_time(phase, state.WAITPERIOD);
}

bool phase_due(const GAMEREC& rec, std::uint8_t phase, bool force, std::int32_t now,
               std::int32_t today) {
  if (rec.FUNC != phase) return false;
  return deadline(rec) <= since_stamp_day(now, today, changed_day(rec)) || force ||
         round_over(rec.FUNC);
}

void move_phase(GAMEREC& rec, std::int32_t now, std::int32_t today, std::int32_t period) {
  rec.FUNC = static_cast<std::uint8_t>(rec.FUNC + 1);
  rec.ACTIONS.fill(0);
  // Settlement's 7 becomes 8 and NO_BETS's 99 becomes 100; both count as over and restart at
  // BETWEEN_ROUNDS.
  if (round_over(rec.FUNC)) {  // end of a round, or a short-cut code moving on
    rec.FUNC = BETWEEN_ROUNDS;
    rec.BLACKJACK = 0;
    rec.BETS.fill(0);
    rec.SAVEACT.fill(0);
    rec.CARDS.fill(0);
    rec.DATA.fill(0);
  }
  if (rec.FUNC == PICKING_UP || rec.FUNC == INSURANCE_SURRENDER || rec.FUNC == TURNS ||
      rec.FUNC == SETTLEMENT) {
    rec.ACTIONS = rec.SAVEACT;  // every seat dealt in is asked to act
  }
  if (rec.FUNC == TURNS) {
    rec.FUNC = NO_BETS;  // nobody to play unless a seat has a bet
    // The first seat with a bet gets the turn; later seats keep the code just copied from SAVEACT.
    for (std::size_t seat = 1; seat <= SEATS; ++seat) {
      if (rec.BETS[seat] > 0) {
        rec.ACTIONS[seat] = HAS_TURN;
        rec.FUNC = TURNS;
        break;
      }
    }
  }
  stamp_change(rec, today, now);
  deadline(rec) = now + period;
}

}  // namespace store
