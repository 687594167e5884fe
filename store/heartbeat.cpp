#include "store/heartbeat.h"

#include "store/state.h"

namespace store {

std::int32_t impulse_time(std::uint8_t phase, std::int16_t wait) {
  int seconds;
  switch (phase) {
    case 0: seconds = 25; break;
    case 1: case 6: case 7: seconds = wait; break;
    case 2: case 5: seconds = 3 * wait; break;
    case 3: case 4: seconds = 3 * wait + 15; break;
    default: seconds = 5; break;
  }
  return static_cast<std::int16_t>(seconds);
}

void IMPULSETIME(std::uint8_t phase, std::int32_t& period) {
  period = impulse_time(phase, state.WAITPERIOD);
}

bool phase_due(const GAMEREC& rec, std::uint8_t phase, bool force, std::int32_t now,
               std::int32_t today) {
  if (rec.FUNC != phase) return false;
  return rec.IMPULSE[1] <= since_stamp_day(now, today, rec.IMPULSE[2]) || force || rec.FUNC > 7;
}

void move_phase(GAMEREC& rec, std::int32_t now, std::int32_t today, std::int32_t period) {
  rec.FUNC = static_cast<std::uint8_t>(rec.FUNC + 1);
  rec.ACTIONS.fill(0);
  if (rec.FUNC > 7) {  // end of a round, or a short-cut code moving on
    rec.FUNC = 0;
    rec.BLACKJACK = 0;
    rec.BETS.fill(0);
    rec.SAVEACT.fill(0);
    rec.CARDS.fill(0);
    rec.DATA.fill(0);
  }
  if (rec.FUNC == 3 || rec.FUNC == 4 || rec.FUNC == 5 || rec.FUNC == 7) {
    rec.ACTIONS = rec.SAVEACT;  // every seat dealt in is asked to act
  }
  if (rec.FUNC == 5) {
    rec.FUNC = 99;  // nobody to play unless a seat has a bet
    for (std::size_t seat = 1; seat <= 5; ++seat) {
      if (rec.BETS[seat] > 0) {
        rec.ACTIONS[seat] = 2;
        rec.FUNC = 5;
        break;
      }
    }
  }
  rec.IMPULSE[2] = today;
  rec.IMPULSE[4] = now;
  rec.IMPULSE[1] = now + period;
}

}  // namespace store
