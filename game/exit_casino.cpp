#include "game/exit_casino.h"

#include "game/high_scores.h"
#include "game/visit_state.h"
#include "keyed/status.h"
#include "screens/clock_service.h"
#include "screens/unit_state.h"
#include "store/game_files.h"
#include "store/keys.h"
#include "store/players.h"
#include "store/tables.h"

namespace game {

void credit_visit_minutes() {
  std::int32_t minutes = screens::TIMEMIN() - screens::unit.BEGINMIN;
  screens::unit.BEGINMIN = screens::TIMEMIN();
  std::string key;
  store::IN100(visit.PLAYERCODENO, key);
  key.resize(2);
  store::PLAYERENDRESET(key, minutes);
}

void EXITCASINO() {
  if (visit.SEATNO > 0) {
    store::GIVEUPSEAT(visit.BJKEY, visit.PLAYERCODENO);
    credit_visit_minutes();
    // A caller who hung up or ran out of time played all the same: the
    // bulletin is rebuilt here when the visit's own end did not get to it.
    // Never after a storage fault, whose files may not be read again.
    const bool storage_sound = keyed::sf.SFSTATUS == 0 && !keyed::sf.INHANDLER;
    if (!visit.bulletin_started && visit.BASEOPENOK && storage_sound) {
      visit.bulletin_started = true;
      HIGHSCORES();
    }
  }
  if (visit.BASEOPENOK) {
    store::CLEANUP1();
    store::CLEANUP2();
    store::CLEANUP3();
  }
}

}  // namespace game
