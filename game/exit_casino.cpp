#include "game/exit_casino.h"

#include "game/visit_state.h"
#include "screens/clock_service.h"
#include "screens/unit_state.h"
#include "store/game_files.h"
#include "store/keys.h"
#include "store/players.h"
#include "store/tables.h"

namespace game {

void EXITCASINO() {
  std::int32_t minutes = screens::TIMEMIN() - screens::unit.BEGINMIN;
  std::string key;
  store::IN100(visit.PLAYERCODENO, key);
  key.resize(2);
  if (visit.SEATNO > 0) {
    store::GIVEUPSEAT(visit.BJKEY, visit.PLAYERCODENO);
    store::PLAYERENDRESET(key, minutes);
  }
  if (visit.BASEOPENOK) {
    store::CLEANUP1();
    store::CLEANUP2();
    store::CLEANUP3();
  }
}

}  // namespace game
