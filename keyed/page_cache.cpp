/*
 * Holds decoded index pages in shared slots and moves them between file and memory through the one
 * record buffer. FETCHPAGE and ALLOCPAGE both get room from take_lru_slot, which may first write a
 * changed page of some other index. Callers alter a page in place and mark it; SAVEPAGES or a
 * later takeover of the slot writes it. allocate_page_cache has to succeed first, since lookups
 * use the cache without checking for null.
 */
#include "keyed/page_cache.h"

#include <algorithm>
#include <memory>
#include <new>

#include "keyed/data_file.h"
#include "keyed/status.h"

namespace keyed {
namespace {

struct PageCache {
  std::array<SFSTACKREC, PAGESTACKSIZE + 1> SFPAGESTACK{};   // slots 1..52
  std::array<std::uint16_t, PAGESTACKSIZE + 1> SFPAGEMAP{};  // 1 = least recently used
};

std::unique_ptr<PageCache> cache;

// Pages are converted to and from their disk layout in the record buffer.
static_assert(RECORDBUFFERSIZE >= MAXPAGERECORD);

// Slots count from 1, which leaves 0 free to mean that the page is not cached.
int find_slot(const INDEXFILE& ix, std::int32_t page) {
  for (int s = 1; s <= PAGESTACKSIZE; ++s) {
    const SFSTACKREC& slot = cache->SFPAGESTACK[s];
    if (slot.INDEXFPTR == &ix && slot.PAGEREF == page) return s;
  }
  return 0;
}

void write_back(SFSTACKREC& slot) {
  INDEXFILE& owner = *slot.INDEXFPTR;
  SHRINKPAGE(slot.PAGE, owner.KEYL, record_buffer());
  PUTREC(owner.DATAF, slot.PAGEREF, record_buffer());
  slot.UPDATED = false;
}

// Moves slot s to the most recently used end and closes the gap: touching 2 in 1, 2, 3, 4 gives 1,
// 3, 4, 2. The map holds each slot number exactly once, so the search always finds s.
void TOUCHSLOT(int s) {
  auto& map = cache->SFPAGEMAP;
  auto at = std::find(map.begin() + 1, map.end(), s);
  std::rotate(at, at + 1, map.end());
}

// The least recently used slot, emptied: its page is written back first when
// it was changed, whether or not free slots exist elsewhere.
int take_lru_slot() {
  int s = cache->SFPAGEMAP[1];
  SFSTACKREC& slot = cache->SFPAGESTACK[s];
  if (slot.UPDATED && slot.INDEXFPTR != nullptr) write_back(slot);
  slot.INDEXFPTR = nullptr;
  slot.UPDATED = false;
  return s;
}

// Record 0 is not a page: with NUMREC 61 the valid pages are 1 to 60.
bool in_file(const INDEXFILE& ix, std::int32_t page) { return page >= 1 && page < ix.DATAF.NUMREC; }

}  // namespace

bool allocate_page_cache() {
  cache.reset(new (std::nothrow) PageCache{});
  if (!cache) return false;
  for (int i = 1; i <= PAGESTACKSIZE; ++i) cache->SFPAGEMAP[i] = static_cast<std::uint16_t>(i);
  return true;
}

SFSTACKREC& FETCHPAGE(INDEXFILE& ix, std::int32_t page) {
  if (!in_file(ix, page)) fatal_status(ix.DATAF, page, DAMAGEDFILE);
  int s = find_slot(ix, page);
  if (s == 0) {
    // This must come before GETREC, because writing back the old page uses the same record buffer.
    // The slot gets its owner only once the new page has proved sound.
    s = take_lru_slot();
    SFSTACKREC& slot = cache->SFPAGESTACK[s];
    GETREC(ix.DATAF, page, record_buffer());
    if (!EXPANDPAGE(record_buffer(), ix.KEYL, slot.PAGE)) fatal_status(ix.DATAF, page, DAMAGEDFILE);
    slot.INDEXFPTR = &ix;
    slot.PAGEREF = page;
  }
  TOUCHSLOT(s);
  return cache->SFPAGESTACK[s];
}

SFSTACKREC& ALLOCPAGE(INDEXFILE& ix, std::int32_t& page) {
  int s = take_lru_slot();
  page = NEWRECNO(ix.DATAF);
  SFSTACKREC& slot = cache->SFPAGESTACK[s];
  slot.PAGE = SFPAGE{};
  slot.INDEXFPTR = &ix;
  slot.PAGEREF = page;
  TOUCHSLOT(s);
  return slot;
}

void MARKPAGE(SFSTACKREC& slot) { slot.UPDATED = true; }

void FREEPAGE(SFSTACKREC& slot) {
  DELETEREC(slot.INDEXFPTR->DATAF, slot.PAGEREF);
  // Without an owner the slot can't be written back later over the free-chain link now in that
  // record. DELETEREC needs the owner, so it runs first.
  slot.INDEXFPTR = nullptr;
  slot.UPDATED = false;
}

void SAVEPAGES(INDEXFILE& ix) {
  for (int s = 1; s <= PAGESTACKSIZE; ++s) {
    SFSTACKREC& slot = cache->SFPAGESTACK[s];
    if (slot.INDEXFPTR == &ix && slot.UPDATED) write_back(slot);
  }
  ix.DATAF.INT1 = ix.RR;
}

void DROPPAGES(INDEXFILE& ix) {
  // Saving comes first, since discarding clears the marks that say which pages changed.
  SAVEPAGES(ix);
  discard_pages(ix);
}

void discard_pages(const INDEXFILE& ix) {
  for (int s = 1; s <= PAGESTACKSIZE; ++s) {
    SFSTACKREC& slot = cache->SFPAGESTACK[s];
    if (slot.INDEXFPTR != &ix) continue;
    slot.INDEXFPTR = nullptr;
    slot.UPDATED = false;
  }
}

bool peek_page(INDEXFILE& ix, std::int32_t page, SFPAGE& out) {
  if (!in_file(ix, page)) return false;
  if (const SFSTACKREC* slot = cached_page(ix, page)) {
    out = slot->PAGE;
    return true;
  }
  // The cache stays as it was, but the shared record buffer is overwritten.
  GETREC(ix.DATAF, page, record_buffer());
  return EXPANDPAGE(record_buffer(), ix.KEYL, out);
}

const SFSTACKREC* cached_page(const INDEXFILE& ix, std::int32_t page) {
  int s = find_slot(ix, page);
  return s == 0 ? nullptr : &cache->SFPAGESTACK[s];
}

}  // namespace keyed
