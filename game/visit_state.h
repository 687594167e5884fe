#pragma once
// The caller's visit as the game program holds it from start-up to exit.
//
// Values other subsystems own live with them: the game path, WAITPERIOD,
// NEWYES and the sharing-retry setting in the store (store::state), SHAREOK
// in the keyed files (keyed::sf), FACENO, MASTERDATE, BEGINMIN, ICONSOK and
// TMPARM in the screen unit (screens::unit).

#include <cstdint>
#include <string>

#include "base/command_line.h"

namespace game {

struct VisitState {
  base::SpecialParms parms;  // CTLLOCALOK, ZOK, COMMANDWAIT
  std::string OVERFILENM;    // game path + TOLVANE.OVR
  bool BASEOPENOK = false;   // the three data file sets are open
  std::string PLAYERNAME;    // the caller's BBS name (up to 30 characters)
  std::string ALIASNAME;     // the caller's alias (up to 30 characters)
  std::int16_t PLAYERNO = 0;
  std::int16_t LIMIT = 100;  // the table's limit until the master record is read
  std::uint8_t TABLENO = 0;
  char NEWX = ' ';           // 'N' has a player record, 'Y' has none, else sign-in failed
  char INCHR = 0;
  bool SYSOPOK = false;
  std::int16_t PLAYERCODENO = 0;  // the seated caller's player number
  std::uint8_t SEATNO = 0;        // the seat held, 1..5; 0 = none
  std::string BJKEY;              // the key of the caller's table record
  bool bulletin_started = false;  // the end of the visit has begun the bulletin
  bool left_a_bet = false;        // the caller left the table with a bet at stake
};

extern VisitState visit;

}  // namespace game
