#include "game/enrolment.h"

#include "base/console.h"
#include "base/halt.h"
#include "door/door_driver.h"
#include "game/display_mode.h"
#include "screens/clock_service.h"
#include "screens/entries.h"
#include "screens/opening_screens.h"
#include "screens/unit_state.h"
#include "store/keys.h"
#include "store/master.h"
#include "store/players.h"

namespace game {
namespace {

constexpr std::uint8_t kAliasLength = 21;
constexpr std::int32_t kFirstBank = 100;
// RIP: the text window back to the whole screen for plain lines.
constexpr char kRipTextWindow[] = "!|w010M020M02";

void fail(const char* message) {
  base::console_line(message);
  base::Halt(0);
}

}  // namespace

void ADDPROCESS(const std::string& PLAYERNAME, std::string& ALIASNAME, std::int16_t& PLAYERNO,
                char& NEWX) {
  if (rip_mode()) {
    screens::SHOWJOINQR();
  } else {
    screens::SHOWJOINQA();
  }
  if (screens::READCHAR() != 'Y') return;
  ADDGAMBLER(PLAYERNO, PLAYERNAME, ALIASNAME);
  NEWX = 'N';
}

void ADDGAMBLER(std::int16_t& PLAYERNO, const std::string& PLAYERNAME, std::string& ALIASNAME) {
  std::uint8_t column = 28, row = 10;
  if (rip_mode()) {
    if (screens::unit.ICONSOK) screens::SHOWFACER(screens::unit.FACENO);
    screens::SHOWGAMBLERWINR();
    column = 0;
    row = 1;
  } else {
    screens::SHOWGAMBLERWINA();
  }
  bool b1 = false, b2 = false;
  screens::FRAMEENTRY(kAliasLength, column, row, ALIASNAME, b1, b2, 0);

  // The count goes up under the table file's lock: two nodes enrolling at
  // once get different numbers.
  bool ok = false;
  store::UPMASTER(PLAYERNO, ok);
  if (!ok) fail("Master Record Update Failure!");

  if (rip_mode()) {
    // A RIP caller's line takes RIP commands and text, never ANSI sequences.
    door::SWRITELN("");
    door::SWRITELN(kRipTextWindow);
    door::SWRITELN("");
  } else {
    door::SET_COLOR(7, 0);
  }

  store::PLAYERREC rec;
  store::INITPLAYER(rec);
  store::IN100(PLAYERNO, rec.CODENO);
  rec.NAME = PLAYERNAME;
  rec.GAMBLER = ALIASNAME;
  rec.MONEY = kFirstBank;
  rec.NUMBER = PLAYERNO;
  rec.STAMP = screens::DATESTAMP();
  rec.FACEID = screens::unit.FACENO;
  store::ADDPLAYER(rec, ok);
  if (!ok) fail("Player Record Add Failure!");
}

}  // namespace game
