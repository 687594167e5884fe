/*
 * Looks up and changes player records, each operation going through locked_step on state.PLAYER.
 * Changes read the stored record inside the lock, alter it and write the whole image back, so
 * fields they leave alone keep their latest stored values; UPDATEPLAYER instead writes the
 * caller's copy. Where there is an ok flag, it starts false and turns true only once the body has
 * done its work.
 */
#include "store/players.h"

#include <string>

#include "base/console.h"
#include "base/saturating.h"
#include "store/hand_totals.h"
#include "store/keys.h"
#include "store/locked_step.h"

namespace store {

void INITPLAYER(PLAYERREC& rec) {
  rec.CODENO = "  ";
  rec.NAME = std::string(NAMELENGTH, ' ');
  rec.GAMBLER = rec.NAME;
  rec.TODAY = 0;
  rec.STATUS = 0;
  rec.STATUS2 = 0;
  rec.SPLIT = 0;
  rec.CARDS.fill(0);
  rec.TOTALS.fill(0);
  rec.STAMP = 0;
  rec.FACEID = 0;
  rec.FLAG1 = 0;
  rec.FLAG2 = 0;
  rec.INSURANCE = 0;
}

void FINDPLAYER(const KEY2& key, PLAYERREC& rec, bool& found) {
  found = false;
  locked_step(state.PLAYER, SizeRefresh::none, Flush::if_changed,
              [&](LockedSet& t) { found = t.find_read(key, rec); });
}

// A node writes its caller's record from a copy it may have read long before
// (a bet entry can last the whole betting phase). The alias and the face are
// the sysop utility's to change meanwhile, so they stay as stored, and the
// caller's copy learns them.
void UPDATEPLAYER(PLAYERREC& rec, bool& ok) {
  ok = false;
  locked_step(state.PLAYER, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    PLAYERREC stored;
    if (!t.find_read(rec.CODENO, stored)) return;
    rec.GAMBLER = stored.GAMBLER;
    rec.FACEID = stored.FACEID;
    // Apart from alias and face, the caller's copy wins: a MONEY of 50 in rec replaces a stored
    // 80.
    t.write(rec);
    ok = true;
  });
}

namespace {

// Applies change to the record as just read under the lock. The callable runs while the lock is
// held and not at all when the key is missing, so it should be short and must not start another
// locked step.
template <class Change>
void change_player(const KEY2& key, bool& ok, Change&& change) {
  ok = false;
  locked_step(state.PLAYER, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    PLAYERREC rec;
    if (!t.find_read(key, rec)) return;
    change(rec);
    t.write(rec);
    ok = true;
  });
}

}  // namespace

void change_alias(const KEY2& key, const std::string& alias, bool& ok) {
  change_player(key, ok, [&](PLAYERREC& rec) { rec.GAMBLER = alias.substr(0, NAMELENGTH); });
}

void change_face(const KEY2& key, std::int16_t face, bool& ok) {
  change_player(key, ok, [&](PLAYERREC& rec) { rec.FACEID = face; });
}

void ADDPLAYER(PLAYERREC& rec, bool& ok) {
  ok = false;
  // 22399 gives a first character of 223 + 32 = 255. With 22400 the sum would be 256, whose low
  // byte is 0, so the key would no longer follow the number. The test comes before the lock, so a
  // refused player costs no file access.
  if (rec.NUMBER < 1 || rec.NUMBER > MAXPLAYERNO) {
    base::console_line("Player number " + std::to_string(rec.NUMBER) +
                       " is outside the player keys (1 to " + std::to_string(MAXPLAYERNO) +
                       "): not enrolled.");
    return;
  }
  locked_step(state.PLAYER, SizeRefresh::after, Flush::always,
              [&](LockedSet& t) { ok = t.add(rec); });
}

void PLAYERENDRESET(const KEY2& key, std::int32_t& minutes) {
  if (minutes < 1) minutes = 0;  // a visit across midnight counts nothing
  locked_step(state.PLAYER, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    PLAYERREC rec;
    if (!t.find_read(key, rec)) return;
    rec.MONEY = base::saturating_add(rec.MONEY, minutes);
    rec.TIMEON = base::saturating_add(rec.TIMEON, minutes);
    // Reached even when minutes is 0, so a visit that earns nothing still ends with an empty first
    // hand.
    rec.CARDS.fill(0);
    rec.TOTALS.fill(0);
    rec.TOTALS2.fill(0);
    t.write(rec);
  });
}

// If the hand and totals are already zero, the image matches the one read, and the step ends
// without a write or a flush.
void PLAYERCARDRESET(const KEY2& key) {
  locked_step(state.PLAYER, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    PLAYERREC rec;
    if (!t.find_read(key, rec)) return;
    rec.CARDS.fill(0);
    rec.TOTALS.fill(0);
    t.write(rec);
  });
}

void PLAYERCARDUPDATE(const KEY2& key, std::uint8_t first, std::uint8_t second, bool& ok) {
  ok = false;
  locked_step(state.PLAYER, SizeRefresh::before, Flush::if_changed, [&](LockedSet& t) {
    PLAYERREC rec;
    if (!t.find_read(key, rec)) return;
    // All slots are cleared first; otherwise the third and later cards of a longer earlier hand
    // would stay behind the two new ones.
    rec.CARDS.fill(0);
    rec.CARDS[1] = first;
    rec.CARDS[2] = second;
    // Totals are worked out in the same step as the cards, so other nodes do not read a new hand
    // with old totals.
    CHECKVALUE(rec.CARDS, rec.TOTALS);
    t.write(rec);
    ok = true;
  });
}

// A result of 0 can mean an empty bank or a missing record. The lock is gone on return, so the
// amount may already be out of date.
void GETBANK(const KEY2& key, std::int32_t& bank) {
  bank = 0;
  PLAYERREC rec;
  bool found = false;
  FINDPLAYER(key, rec, found);
  if (found) bank = rec.MONEY;
}

void ZEROPLAYERX(DATXBBB& a, DATXBBB& b, DATXBBB& c, DATXBBB& d, DATXBBB& e) {
  // The list holds pointers because a list of DATXBBB values would clear copies and leave the
  // caller's hands as they were.
  for (DATXBBB* hand : {&a, &b, &c, &d, &e}) hand->fill(0);
}

}  // namespace store
