#include "keyed/index_file.h"

#include "keyed/index_key.h"
#include "keyed/page_cache.h"
#include "keyed/status.h"

namespace keyed {
namespace {

// Forgets whatever the variable held before: its cached pages (they are
// known by the variable's address) and its position.
void clear(INDEXFILE& ix) {
  discard_pages(ix);
  ix.ALLOWDUPLKEYS = false;
  ix.KEYL = 0;
  ix.RR = 0;
  ix.PP = 0;
  ix.PATH = {};
}

// One more step down the path; a tree deeper than MAXHEIGHT is damaged (and
// would overrun PATH).
void push_step(INDEXFILE& ix, std::int32_t page, std::int32_t index) {
  if (ix.PP == MAXHEIGHT) fatal_status(ix.DATAF, page, DAMAGEDFILE);
  ix.PP += 1;
  ix.PATH[ix.PP] = {page, index};
}

}  // namespace

void MAKEINDEX(INDEXFILE& ix, const std::string& name, std::uint8_t keylen, int duplicates) {
  clear(ix);
  const std::uint16_t reclen = page_length(keylen);
  sf.SFSTATUS = 0;
  open_raw(ix.DATAF, name, reclen, true);
  if (keylen > MAXKEYLEN) sf.SFSTATUS = KEYTOOLARGE;
  CHECKSTATUS(ix.DATAF, 0);
  INITHEADER(ix.DATAF, reclen);
  ix.ALLOWDUPLKEYS = duplicates != NODUPLICATES;
  ix.KEYL = keylen;
}

void OPENINDEX(INDEXFILE& ix, const std::string& name, std::uint8_t keylen, int duplicates) {
  clear(ix);
  const std::uint16_t reclen = page_length(keylen);
  sf.SFSTATUS = 0;
  sf.OK = open_raw(ix.DATAF, name, reclen, false);
  if (!sf.OK) return;
  if (keylen > MAXKEYLEN) fatal_status(ix.DATAF, 0, KEYTOOLARGE);
  READHEADER(ix.DATAF);
  if (reclen != ix.DATAF.ITEMSIZE) fatal_status(ix.DATAF, 0, KEYSIZEMISMATCH);
  ix.ALLOWDUPLKEYS = duplicates != NODUPLICATES;
  ix.KEYL = keylen;
  ix.RR = ix.DATAF.INT1;
}

void CLOSEINDEX(INDEXFILE& ix) {
  DROPPAGES(ix);
  CLOSEFILE(ix.DATAF);
}

void FLUSHINDEX(INDEXFILE& ix) {
  SAVEPAGES(ix);
  FLUSHFILE(ix.DATAF);
}

void refresh_index(INDEXFILE& ix) {
  discard_pages(ix);
  refresh_file(ix.DATAF);
  ix.RR = ix.DATAF.INT1;
  // The path names pages that other processes may have changed or freed.
  ix.PP = 0;
}

void FINDKEY(INDEXFILE& ix, std::int32_t& dataref, SFKEYSTR& key) {
  CLIPKEY(key, ix.KEYL);
  const SFKEY wanted = to_sfkey(key);
  sf.OK = false;
  ix.PP = 0;
  std::int32_t page = ix.RR;
  while (page != 0 && !sf.OK) {
    push_step(ix, page, 0);
    const SFPAGE& p = FETCHPAGE(ix, page).PAGE;
    // Data reference 0 sorts before every entry of an equal key, so with
    // duplicates the descent ends just before the key's first entry.
    PageSearch at = search_page(p, wanted, 0, ix.ALLOWDUPLKEYS);
    if (at.found) {
      dataref = p.ITEMARRAY[at.k].DATAREF;
      at.h = at.k;
      sf.OK = true;
    }
    page = child_at(p, at.h);
    ix.PATH[ix.PP].ITEMARRINDEX = at.h;
  }
  if (!sf.OK && ix.PP > 0) {
    // Back up to the last step that has an item to its left: the position
    // just before the smallest greater key.
    while (ix.PP > 1 && ix.PATH[ix.PP].ITEMARRINDEX == 0) ix.PP -= 1;
    if (ix.PATH[ix.PP].ITEMARRINDEX == 0) ix.PP = 0;
  }
  if (!sf.OK && ix.ALLOWDUPLKEYS) {
    const SFKEYSTR sought = key;
    NEXTKEY(ix, dataref, key);
    sf.OK = sf.OK && key == sought;
  }
}

void NEXTKEY(INDEXFILE& ix, std::int32_t& dataref, SFKEYSTR& key) {
  std::int32_t page = ix.RR;
  const SFPAGE* last = nullptr;  // the page last fetched
  if (ix.PP != 0) {
    const SFSEARCHSTEP& at = ix.PATH[ix.PP];
    last = &FETCHPAGE(ix, at.PAGEREF).PAGE;
    page = child_at(*last, at.ITEMARRINDEX);
  }
  while (page != 0) {
    push_step(ix, page, 0);
    last = &FETCHPAGE(ix, page).PAGE;
    page = last->BCKWPAGEREF;
  }
  if (ix.PP != 0) {
    while (ix.PP > 1 && ix.PATH[ix.PP].ITEMARRINDEX == last->ITEMSONPAGE) {
      ix.PP -= 1;
      last = &FETCHPAGE(ix, ix.PATH[ix.PP].PAGEREF).PAGE;
    }
    std::int32_t& index = ix.PATH[ix.PP].ITEMARRINDEX;
    if (index < last->ITEMSONPAGE) {
      index += 1;
      const SFITEM& item = last->ITEMARRAY[index];
      key = to_keystr(item.KEY);
      dataref = item.DATAREF;
    } else {
      ix.PP = 0;
    }
  }
  sf.OK = ix.PP != 0;
}

}  // namespace keyed
