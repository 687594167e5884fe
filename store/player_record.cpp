/*
 * Converts PLAYERREC to and from its 126-byte image, one field at a time at fixed offsets, so the
 * stored layout does not depend on compiler padding. The two functions mirror each other: an
 * offset or width changed in one must change in the other, or fields come back shifted.
 */
#include "store/player_record.h"

#include "store/record_fields.h"

namespace store {

PLAYERREC::Image encode(const PLAYERREC& r) {
  // Starting from zeros keeps equal records byte for byte equal, which LockedSet::put relies on to
  // skip unchanged writes.
  PLAYERREC::Image b{};
  unsigned char* p = b.data();
  base::put_i32(p + 0, r.RECNO);
  fields::put_string(p + 4, 2, r.CODENO);
  base::put_i16(p + 7, r.NUMBER);
  // A length byte and 30 characters take 31 bytes, so the next field starts at 9 + 31 = 40.
  fields::put_string(p + 9, NAMELENGTH, r.NAME);
  fields::put_string(p + 40, NAMELENGTH, r.GAMBLER);
  base::put_i32(p + 71, r.MONEY);
  base::put_i32(p + 75, r.TODAY);
  fields::put_bytes(p + 79, r.CARDS);
  fields::put_bytes(p + 89, r.CARDS2);
  fields::put_bytes(p + 99, r.TOTALS);
  fields::put_bytes(p + 104, r.TOTALS2);
  p[109] = r.STATUS;
  p[110] = r.STATUS2;
  p[111] = r.SPLIT;
  base::put_i32(p + 112, r.INSURANCE);
  base::put_i16(p + 116, r.TIMEON);
  base::put_i32(p + 118, r.STAMP);
  base::put_i16(p + 122, r.FACEID);
  p[124] = r.FLAG1;
  p[125] = r.FLAG2;
  return b;
}

void decode(const PLAYERREC::Image& b, PLAYERREC& r) {
  const unsigned char* p = b.data();
  r.RECNO = base::get_i32(p + 0);
  r.CODENO = fields::get_string(p + 4, 2);
  r.NUMBER = base::get_i16(p + 7);
  r.NAME = fields::get_string(p + 9, NAMELENGTH);
  r.GAMBLER = fields::get_string(p + 40, NAMELENGTH);
  r.MONEY = base::get_i32(p + 71);
  r.TODAY = base::get_i32(p + 75);
  fields::get_bytes(p + 79, r.CARDS);
  fields::get_bytes(p + 89, r.CARDS2);
  fields::get_bytes(p + 99, r.TOTALS);
  fields::get_bytes(p + 104, r.TOTALS2);
  r.STATUS = p[109];
  r.STATUS2 = p[110];
  r.SPLIT = p[111];
  r.INSURANCE = base::get_i32(p + 112);
  r.TIMEON = base::get_i16(p + 116);
  r.STAMP = base::get_i32(p + 118);
  r.FACEID = base::get_i16(p + 122);
  r.FLAG1 = p[124];
  r.FLAG2 = p[125];
}

}  // namespace store
