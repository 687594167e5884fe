#include "game/engine/shuffle_cards.h"

#include "door/door_driver.h"
#include "game/display_mode.h"
#include "game/engine/phases.h"
#include "game/engine/round_view.h"
#include "game/engine/shoe.h"
#include "screens/clock_service.h"
#include "screens/table_screens.h"
#include "store/heartbeat.h"
#include "store/tables.h"

namespace game::engine {
namespace {

// RIP: keep the part of the table under the shuffle picture, and paste it
// back afterwards. Each is a line of its own, as every RIP command line is.
constexpr char kSaveShuffleArea[] = "!|1C6D1SBO2I0";
constexpr char kRestoreShuffleArea[] = "!|1P6D1S000";

void show_shuffle(std::int32_t bank) {
  if (rip_mode()) {
    door::SWRITELN(kSaveShuffleArea);
    screens::SHOWSHUFFLER();
    screens::SHOWBANKR(bank);
  } else {
    screens::SHOWSHUFFLEA();
    screens::SHOWBANKA(bank);
    show_key_hint();
  }
}

}  // namespace

void SHUFFLE_CARDS(const store::KEY1& key, std::int32_t bank) {
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  int seated = 0;
  for (std::int16_t player : table.CHAIRS) seated += player > 0 ? 1 : 0;
  if (seated == 0) return;
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  if (!shoe_needs_reshuffle(table.TOPCARD, seated)) {
    store::IMPULSEUPDATE(key, BETWEEN_ROUNDS, false, now, today);
    return;
  }
  show_shuffle(bank);
  // Every node shuffles; GAMECARDUPDATE lets only the first shoe land.
  const bool time_up = store::deadline(table) <= store::since_stamp_day(now, today, store::changed_day(table));
  if (time_up && table.TOPCARD != 1) {
    screens::SHOEARR shoe{};
    screens::SHUFFLEDECK(shoe);
    GAMECARDUPDATE(key, shoe);
  }
  if (rip_mode()) door::SWRITELN(kRestoreShuffleArea);
}

}  // namespace game::engine
