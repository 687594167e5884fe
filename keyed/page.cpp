/*
 * Converts index pages between the packed disk record, whose item size depends on the key length,
 * and the fixed structure in memory. Both directions find items through item_at, so they agree on
 * the layout. SHRINKPAGE writes whatever it is given, and the checks are all made in EXPANDPAGE.
 */
#include "keyed/page.h"

#include "base/le_bytes.h"

namespace keyed {
namespace {

unsigned char* item_at(unsigned char* record, int keyl, int i) {
  // Items count from 1: with keyl 2, item 3 starts at 5 + 2 * 11 = 27.
  return record + PAGEOVERHEAD + (i - 1) * (keyl + ITEMOVERHEAD);
}

const unsigned char* item_at(const unsigned char* record, int keyl, int i) {
  return record + PAGEOVERHEAD + (i - 1) * (keyl + ITEMOVERHEAD);
}

}  // namespace

void SHRINKPAGE(const SFPAGE& page, int keyl, unsigned char* record) {
  record[0] = page.ITEMSONPAGE;
  base::put_i32(record + 1, page.BCKWPAGEREF);
  for (int i = 1; i <= PAGESIZE; ++i) {
    const SFITEM& item = page.ITEMARRAY[i];
    unsigned char* out = item_at(record, keyl, i);
    base::put_i32(out, item.DATAREF);
    base::put_i32(out + 4, item.PAGEREF);
    out[8] = item.KEY.len;
    // The zeros keep bytes left in a reused buffer out of the file.
    for (int c = 0; c < keyl; ++c) out[9 + c] = c < item.KEY.len ? item.KEY.ch[c] : 0;
  }
}

bool EXPANDPAGE(const unsigned char* record, int keyl, SFPAGE& page) {
  // After a false return the page may be partly filled and must not be used.
  page = SFPAGE{};
  int count = record[0];
  if (count < 1 || count > PAGESIZE) return false;
  page.ITEMSONPAGE = static_cast<std::uint8_t>(count);
  page.BCKWPAGEREF = base::get_i32(record + 1);
  if (page.BCKWPAGEREF < 0) return false;
  // The leftmost reference decides the kind of page, and every item must then agree with it.
  bool leaf = page.BCKWPAGEREF == 0;
  for (int i = 1; i <= count; ++i) {
    SFITEM& item = page.ITEMARRAY[i];
    const unsigned char* in = item_at(record, keyl, i);
    item.DATAREF = base::get_i32(in);
    item.PAGEREF = base::get_i32(in + 4);
    if (item.PAGEREF < 0 || (item.PAGEREF == 0) != leaf) return false;
    int len = in[8];
    if (len > keyl) return false;
    item.KEY.len = static_cast<std::uint8_t>(len);
    for (int c = 0; c < len; ++c) item.KEY.ch[c] = in[9 + c];
  }
  return true;
}

}  // namespace keyed
