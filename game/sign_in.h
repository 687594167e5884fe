#pragma once
// Signing the caller in: finding the player record by BBS name, starting
// the player's day, and loading the visit from the record. Callers are
// known by their BBS name alone; the BBS has checked who they are.

#include <cstdint>
#include <string>

namespace game {

// PLAYERNAME comes from the door kit's names (cut to 30 characters),
// SYSOPOK from comparing them with the sysop's, LIMIT from the master
// record (made on first use), TABLENO is 1. NEWX = 'N' with ALIASNAME,
// PLAYERNO and FACENO loaded when the caller has a player record (the lowest
// number wins when two carry the name), 'Y' when not, and unchanged when the
// master record can be neither read nor made.
void LOADPARM(std::string& PLAYERNAME, std::string& ALIASNAME, std::int16_t& PLAYERNO,
              std::int16_t& LIMIT, std::uint8_t& TABLENO, char& NEWX);

}  // namespace game
