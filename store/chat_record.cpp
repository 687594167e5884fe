/*
 * Converts a chat record to and from its 55-byte image; both directions must use the same offsets,
 * or stored records would be misread.
 */
#include "store/chat_record.h"

#include "store/record_fields.h"

namespace store {

CHATREC::Image encode(const CHATREC& r) {
  CHATREC::Image b{};
  unsigned char* p = b.data();
  base::put_i32(p + 0, r.RECNO);
  fields::put_string(p + 4, 3, r.CODENO);
  p[8] = r.DELETEOK ? 1 : 0;
  p[9] = r.FLAG1;
  p[10] = r.FLAG2;
  // Each line takes 22 bytes, one more than its 21 characters, so LINE2 starts at 11 + 22 = 33.
  fields::put_string(p + 11, CHATLINELENGTH, r.LINE1);
  fields::put_string(p + 33, CHATLINELENGTH, r.LINE2);
  return b;
}

void decode(const CHATREC::Image& b, CHATREC& r) {
  const unsigned char* p = b.data();
  r.RECNO = base::get_i32(p + 0);
  r.CODENO = fields::get_string(p + 4, 3);
  r.DELETEOK = p[8] != 0;
  r.FLAG1 = p[9];
  r.FLAG2 = p[10];
  r.LINE1 = fields::get_string(p + 11, CHATLINELENGTH);
  r.LINE2 = fields::get_string(p + 33, CHATLINELENGTH);
}

}  // namespace store
