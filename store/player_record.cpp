#include "store/player_record.h"

#include "store/le_bytes.h"

namespace store {

PLAYERREC::Image encode(const PLAYERREC& r) {
  PLAYERREC::Image b{};
  std::uint8_t* p = b.data();
  le::put32(p + 0, r.RECNO);
  le::put_string(p + 4, 2, r.CODENO);
  le::put16(p + 7, r.NUMBER);
  le::put_string(p + 9, NAMELENGTH, r.NAME);
  le::put_string(p + 40, NAMELENGTH, r.GAMBLER);
  le::put32(p + 71, r.MONEY);
  le::put32(p + 75, r.TODAY);
  le::put_bytes(p + 79, r.CARDS);
  le::put_bytes(p + 89, r.CARDS2);
  le::put_bytes(p + 99, r.TOTALS);
  le::put_bytes(p + 104, r.TOTALS2);
  le::put8(p + 109, r.STATUS);
  le::put8(p + 110, r.STATUS2);
  le::put8(p + 111, r.SPLIT);
  le::put32(p + 112, r.INSURANCE);
  le::put16(p + 116, r.TIMEON);
  le::put32(p + 118, r.STAMP);
  le::put16(p + 122, r.FACEID);
  le::put8(p + 124, r.FLAG1);
  le::put8(p + 125, r.FLAG2);
  return b;
}

void decode(const PLAYERREC::Image& b, PLAYERREC& r) {
  const std::uint8_t* p = b.data();
  r.RECNO = le::get32(p + 0);
  r.CODENO = le::get_string(p + 4, 2);
  r.NUMBER = le::get16(p + 7);
  r.NAME = le::get_string(p + 9, NAMELENGTH);
  r.GAMBLER = le::get_string(p + 40, NAMELENGTH);
  r.MONEY = le::get32(p + 71);
  r.TODAY = le::get32(p + 75);
  le::get_bytes(p + 79, r.CARDS);
  le::get_bytes(p + 89, r.CARDS2);
  le::get_bytes(p + 99, r.TOTALS);
  le::get_bytes(p + 104, r.TOTALS2);
  r.STATUS = le::get8(p + 109);
  r.STATUS2 = le::get8(p + 110);
  r.SPLIT = le::get8(p + 111);
  r.INSURANCE = le::get32(p + 112);
  r.TIMEON = le::get16(p + 116);
  r.STAMP = le::get32(p + 118);
  r.FACEID = le::get16(p + 122);
  r.FLAG1 = le::get8(p + 124);
  r.FLAG2 = le::get8(p + 125);
}

}  // namespace store
