#pragma once
// Player records, found by the player key IN100(NUMBER). Every operation is
// one locked step on the player set and changes only the fields it names.
// A player's record is written only by that player's node (the dealing node
// also clears each seated player's first hand).

#include <cstdint>
#include <string>

#include "store/player_record.h"

namespace store {

// A fresh record for enrolment: CODENO two blanks, NAME and GAMBLER 30
// blanks each, hand, totals, statuses, stamps and face 0. RECNO, NUMBER,
// MONEY, CARDS2, TOTALS2 and TIMEON are left.
void INITPLAYER(PLAYERREC& rec);

// found = false and rec unchanged when there is no record under key.
void FINDPLAYER(const KEY2& key, PLAYERREC& rec, bool& found);

// Overwrites the record under rec.CODENO with the whole of rec, without
// reading it first. ok = true when written.
void UPDATEPLAYER(PLAYERREC& rec, bool& ok);

// The maintenance utility's changes: the alias, or the face number, set on
// the copy read under the lock, so that what a game node wrote to the same
// record meanwhile (its bank above all) is kept. ok = true when written.
void change_alias(const KEY2& key, const std::string& alias, bool& ok);
void change_face(const KEY2& key, std::int16_t face, bool& ok);

// Adds rec under rec.CODENO; ok = true when the index took the key. A
// NUMBER outside 1..MAXPLAYERNO has no key of its own: it is refused with a
// console line and nothing is added.
void ADDPLAYER(PLAYERREC& rec, bool& ok);

// End of a visit: MONEY and TIMEON + minutes (minutes below 1 count as 0,
// also in the caller's variable), the first hand and both totals emptied.
void PLAYERENDRESET(const KEY2& key, std::int32_t& minutes);

// Empties the first hand and its totals.
void PLAYERCARDRESET(const KEY2& key);

// The first hand becomes the two cards given, with its totals. ok = true
// when written.
void PLAYERCARDUPDATE(const KEY2& key, std::uint8_t first, std::uint8_t second, bool& ok);

// The player's MONEY, or 0 when there is no record.
void GETBANK(const KEY2& key, std::int32_t& bank);

// Clears the play cycle's five local hands.
void ZEROPLAYERX(DATXBBB& a, DATXBBB& b, DATXBBB& c, DATXBBB& d, DATXBBB& e);

}  // namespace store
