#include "game/sign_in.h"

#include <algorithm>

#include "door/door_driver.h"
#include "door/sysop_name.h"
#include "game/daily_allowance.h"
#include "game/visit_state.h"
#include "keyed/status.h"
#include "screens/clock_service.h"
#include "screens/unit_state.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/master.h"
#include "store/seat_liveness.h"

namespace game {
namespace {

constexpr std::int16_t kFirstLimit = 100;
constexpr std::uint8_t kTheTable = 1;  // every caller plays at table 1

// The caller's record under `key`, when it carries `name`, starts the visit:
// cleared hand, the day's allowance, today's stamp. One locked step, so the
// allowance is decided on the copy it is written into. The stamp never goes
// back: a clock set back, or another host's behind this one, must not make
// a day already paid look new again. A player whose node
// runs on (the same name signing in on a second node) is left as he is: his
// hand may be in play, and the seat will be refused. Without locks there is
// one node, and nobody else to ask.
bool sign_in_as(std::int16_t player, const store::KEY2& key, const std::string& name,
                store::PLAYERREC& rec) {
  bool matched = false;
  store::locked_step(store::state.PLAYER, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       if (!t.find_read(key, rec) || rec.NAME != name) return;
                       matched = true;
                       if (keyed::sf.SHAREOK && store::seat_holder_alive(player)) return;
                       rec.CARDS.fill(0);
                       rec.TOTALS.fill(0);
                       rec.STATUS = 0;
                       rec.STATUS2 = 0;
                       rec.SPLIT = 0;
                       start_players_day(rec, screens::DATESTAMP());
                       rec.STAMP = std::max(rec.STAMP, screens::DATESTAMP());
                       t.write(rec);
                     });
  return matched;
}

}  // namespace

void LOADPARM(std::string& PLAYERNAME, std::string& ALIASNAME, std::int16_t& PLAYERNO,
              std::int16_t& LIMIT, std::uint8_t& TABLENO, char& NEWX) {
  LIMIT = kFirstLimit;
  store::GAMEREC master;
  bool found = false;
  store::GETMASTREC(master, found);
  if (!found) {
    // Two nodes may both make it; the index keeps the first.
    store::ADDMASTREC(master);
    store::GETMASTREC(master, found);
    if (!found) return;
  }
  const std::int16_t count = store::master_count(master);
  NEWX = 'Y';
  static_assert(door::kNameWidth == store::NAMELENGTH);
  PLAYERNAME = door::player_name({door::kit.USER_FIRST_NAME, door::kit.USER_LAST_NAME});
  visit.SYSOPOK = door::same_person({door::kit.USER_FIRST_NAME, door::kit.USER_LAST_NAME},
                                    {door::kit.SYSOP_FIRST_NAME, door::kit.SYSOP_LAST_NAME});
  PLAYERNO = 0;
  TABLENO = kTheTable;
  LIMIT = store::master_limit(master, TABLENO);

  // Numbers past the last player key were never given a record.
  const std::int16_t last = std::min(count, store::MAXPLAYERNO);
  for (std::int16_t n = 1; n <= last; ++n) {
    store::KEY2 key;
    store::IN100(n, key);
    store::PLAYERREC rec;
    if (!sign_in_as(n, key, PLAYERNAME, rec)) continue;
    ALIASNAME = rec.GAMBLER;
    NEWX = 'N';
    PLAYERNO = n;
    screens::unit.FACENO = rec.FACEID;
    return;
  }
}

}  // namespace game
