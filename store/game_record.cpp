#include "store/game_record.h"

#include <cassert>

#include "store/le_bytes.h"

namespace store {

GAMEREC::Image encode(const GAMEREC& r) {
  GAMEREC::Image b{};
  std::uint8_t* p = b.data();
  le::put32(p + 0, r.RECNO);
  le::put_string(p + 4, 1, r.CODENO);
  le::put16s(p + 6, r.CHAIRS);
  le::put16s(p + 16, r.BETS);
  le::put_bytes(p + 26, r.CARDS);
  le::put_bytes(p + 36, r.DATA);
  le::put_bytes(p + 46, r.TOTALD);
  le::put_bytes(p + 51, r.TOTALP);
  le::put16(p + 61, r.TOPCARD);
  le::put8(p + 63, r.FUNC);
  le::put8(p + 64, r.BLACKJACK);
  le::put_bytes(p + 65, r.ACTIONS);
  le::put_bytes(p + 70, r.SAVEACT);
  le::put32s(p + 75, r.IMPULSE);
  le::put_bytes(p + 91, r.SHOE);
  le::put8(p + 299, r.EXTRA);
  return b;
}

void decode(const GAMEREC::Image& b, GAMEREC& r) {
  const std::uint8_t* p = b.data();
  r.RECNO = le::get32(p + 0);
  r.CODENO = le::get_string(p + 4, 1);
  le::get16s(p + 6, r.CHAIRS);
  le::get16s(p + 16, r.BETS);
  le::get_bytes(p + 26, r.CARDS);
  le::get_bytes(p + 36, r.DATA);
  le::get_bytes(p + 46, r.TOTALD);
  le::get_bytes(p + 51, r.TOTALP);
  r.TOPCARD = le::get16(p + 61);
  r.FUNC = le::get8(p + 63);
  r.BLACKJACK = le::get8(p + 64);
  le::get_bytes(p + 65, r.ACTIONS);
  le::get_bytes(p + 70, r.SAVEACT);
  le::get32s(p + 75, r.IMPULSE);
  le::get_bytes(p + 91, r.SHOE);
  r.EXTRA = le::get8(p + 299);
}

// Limits 1..5 share their bytes with BETS, limits 6..10 with CARDS (two card
// bytes per limit, low byte first).
std::int16_t master_limit(const GAMEREC& m, int table) {
  assert(table >= 1 && table <= MASTERTABLES);
  if (table <= 5) return m.BETS[table];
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
