#pragma once
// The process-wide page cache shared by all open indexes: 52 slots with
// least-recently-used replacement. A changed page is written (to the file,
// or in a journaled step to the file's pending images) only when its slot
// is taken for another page or its index is flushed or closed.
//
// A page is identified by the address of its INDEXFILE and its page number,
// so two INDEXFILE variables open on the same file cache separate copies.
// A slot reference stays valid until the slot is taken for another page;
// one operation touches far fewer than 52 pages, and every use makes a page
// the most recently used, so the pages an operation works on stay put.
// An INDEXFILE must be closed, flushed or discarded (discard_pages) before
// it goes away: the cache holds its address.

#include <array>
#include <cstdint>

#include "keyed/page.h"

namespace keyed {

inline constexpr int PAGESTACKSIZE = 52;

struct SFSTACKREC {
  SFPAGE PAGE;
  INDEXFILE* INDEXFPTR = nullptr;  // owner; none = free slot
  std::int32_t PAGEREF = 0;        // the page's record number
  bool UPDATED = false;            // changed since read
};

// Allocated once at unit start-up; false when memory is short. Allocating
// again empties the cache.
bool allocate_page_cache();

// Makes page `page` of `ix` present and the most recently used; reads it
// from the file when it is not cached, after writing back the changed page
// whose slot it takes. A page number outside the file or an image that is
// not a sound page is a fatal storage error (DAMAGEDFILE).
SFSTACKREC& FETCHPAGE(INDEXFILE& ix, std::int32_t page);

// Takes a slot for a new page of `ix` and gives it a number from the index
// file's free chain, else the end of the file. The page starts empty (the
// slot's old contents are cleared, so no other page's bytes reach this
// one's unused slots) and unchanged; nothing reaches the disk until it is
// marked and written back.
SFSTACKREC& ALLOCPAGE(INDEXFILE& ix, std::int32_t& page);

// Every change of a cached page is marked, or it is never written.
void MARKPAGE(SFSTACKREC& slot);

// Puts the page on its index file's free chain at once and empties the slot;
// the slot keeps its place in the use order.
void FREEPAGE(SFSTACKREC& slot);

// Writes back the changed pages of `ix` and sets the header's root (INT1)
// from RR, ready for the header write that follows. The pages stay cached,
// unchanged: once the write is committed they are what the file holds, and
// they serve the next lock as long as no other process has written since
// (the caller's proof; refresh_index drops them otherwise).
void SAVEPAGES(INDEXFILE& ix);

// SAVEPAGES, then empties the slots of `ix`: for an index being closed.
void DROPPAGES(INDEXFILE& ix);

// Empties the slots of `ix` without writing anything: for pages known to be
// stale (another process has changed the file) or abandoned after a fatal
// storage error in tests.
void discard_pages(const INDEXFILE& ix);

// For checks that must leave the cache as it is: page `page` as this
// process sees it (the cached copy, else the file's) without touching the
// use order or reading anything into the cache. False when the number is
// outside the file or the image is not a sound page.
bool peek_page(INDEXFILE& ix, std::int32_t page, SFPAGE& out);

// For tests: the slot holding page `page` of `ix`, or null.
const SFSTACKREC* cached_page(const INDEXFILE& ix, std::int32_t page);

}  // namespace keyed
