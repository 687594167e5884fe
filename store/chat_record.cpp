#include "store/chat_record.h"

#include "store/le_bytes.h"

namespace store {

CHATREC::Image encode(const CHATREC& r) {
  CHATREC::Image b{};
  std::uint8_t* p = b.data();
  le::put32(p + 0, r.RECNO);
  le::put_string(p + 4, 3, r.CODENO);
  le::put8(p + 8, r.DELETEOK ? 1 : 0);
  le::put8(p + 9, r.FLAG1);
  le::put8(p + 10, r.FLAG2);
  le::put_string(p + 11, CHATLINELENGTH, r.LINE1);
  le::put_string(p + 33, CHATLINELENGTH, r.LINE2);
  return b;
}

void decode(const CHATREC::Image& b, CHATREC& r) {
  const std::uint8_t* p = b.data();
  r.RECNO = le::get32(p + 0);
  r.CODENO = le::get_string(p + 4, 3);
  r.DELETEOK = le::get8(p + 8) != 0;
  r.FLAG1 = le::get8(p + 9);
  r.FLAG2 = le::get8(p + 10);
  r.LINE1 = le::get_string(p + 11, CHATLINELENGTH);
  r.LINE2 = le::get_string(p + 33, CHATLINELENGTH);
}

}  // namespace store
