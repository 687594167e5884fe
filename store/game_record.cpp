/*
 * Turns a table record into its 300-byte file image and back, and reads or sets the master
 * record's table limits inside the same struct. encode and decode name the same offsets one by
 * one, so a change to either must be made in both, or a field is read from another's bytes.
 */
#include "store/game_record.h"

#include <cassert>

#include "store/record_fields.h"

namespace store {

GAMEREC::Image encode(const GAMEREC& r) {
  GAMEREC::Image b{};
  unsigned char* p = b.data();
  base::put_i32(p + 0, r.RECNO);
  fields::put_string(p + 4, 1, r.CODENO);
  // The one-character key fills two bytes, 4 and 5, so CHAIRS starts at 6.
  fields::put_i16s(p + 6, r.CHAIRS);
  fields::put_i16s(p + 16, r.BETS);
  fields::put_bytes(p + 26, r.CARDS);
  fields::put_bytes(p + 36, r.DATA);
  fields::put_bytes(p + 46, r.TOTALD);
  fields::put_bytes(p + 51, r.TOTALP);
  base::put_i16(p + 61, r.TOPCARD);
  p[63] = r.FUNC;
  p[64] = r.BLACKJACK;
  fields::put_bytes(p + 65, r.ACTIONS);
  fields::put_bytes(p + 70, r.SAVEACT);
  fields::put_i32s(p + 75, r.IMPULSE);
  fields::put_bytes(p + 91, r.SHOE);
  p[299] = r.EXTRA;
  return b;
}

void decode(const GAMEREC::Image& b, GAMEREC& r) {
  const unsigned char* p = b.data();
  r.RECNO = base::get_i32(p + 0);
  r.CODENO = fields::get_string(p + 4, 1);
  fields::get_i16s(p + 6, r.CHAIRS);
  fields::get_i16s(p + 16, r.BETS);
  fields::get_bytes(p + 26, r.CARDS);
  fields::get_bytes(p + 36, r.DATA);
  fields::get_bytes(p + 46, r.TOTALD);
  fields::get_bytes(p + 51, r.TOTALP);
  r.TOPCARD = base::get_i16(p + 61);
  r.FUNC = p[63];
  r.BLACKJACK = p[64];
  fields::get_bytes(p + 65, r.ACTIONS);
  fields::get_bytes(p + 70, r.SAVEACT);
  fields::get_i32s(p + 75, r.IMPULSE);
  fields::get_bytes(p + 91, r.SHOE);
  r.EXTRA = p[299];
}

// Limits 1..5 share their bytes with BETS, limits 6..10 with CARDS (two card
// bytes per limit, low byte first).
std::int16_t master_limit(const GAMEREC& m, int table) {
  assert(table >= 1 && table <= MASTERTABLES);
  if (table <= 5) return m.BETS[table];
  // The arrays count from 1: table 6 uses CARDS[1] and CARDS[2], table 10 uses CARDS[9] and
  // CARDS[10]. A limit of 500 at table 6 is 244 + 1 x 256.
  const std::size_t low = 2 * (table - 5) - 1;
  return static_cast<std::int16_t>(m.CARDS[low] | m.CARDS[low + 1] << 8);
}

void set_master_limit(GAMEREC& m, int table, std::int16_t limit) {
  assert(table >= 1 && table <= MASTERTABLES);
  if (table <= 5) {
    m.BETS[table] = limit;
    return;
  }
  const std::size_t low = 2 * (table - 5) - 1;
  const auto u = static_cast<std::uint16_t>(limit);
  m.CARDS[low] = static_cast<std::uint8_t>(u);
  m.CARDS[low + 1] = static_cast<std::uint8_t>(u >> 8);
}

}  // namespace store
