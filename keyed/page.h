#pragma once
// Index pages in memory and on disk.
//
// On disk a page is one record of 5 + 102 * (KEYL + 9) bytes
// (1025 / 1127 / 1229 for KEYL 1 / 2 / 3), little-endian:
//
//   offset 0                    1  ITEMSONPAGE (0..102)
//   offset 1                    4  BCKWPAGEREF: page of the keys below item 1; 0 in a leaf
//   offset 5 + (i-1)*(KEYL+9)   4  item i DATAREF (record number in the data file)
//                     + 4       4  item i PAGEREF: page of the keys above item i; 0 in a leaf
//                     + 8       1  item i key length (0..KEYL)
//                     + 9    KEYL  item i key characters
//
// for i = 1..102; all 102 slots are always written, those above ITEMSONPAGE
// and key bytes past a key's length carry no meaning. A free page holds the
// free-chain link in its first four bytes. In memory every key has room for
// three characters; EXPANDPAGE / SHRINKPAGE convert between the layouts.

#include <array>
#include <cstdint>

#include "keyed/index_file.h"

namespace keyed {

struct SFKEY {
  std::uint8_t len = 0;
  std::array<unsigned char, MAXKEYLEN> ch{};
};

struct SFITEM {
  std::int32_t DATAREF = 0;
  std::int32_t PAGEREF = 0;
  SFKEY KEY;
};

struct SFPAGE {
  std::uint8_t ITEMSONPAGE = 0;
  std::int32_t BCKWPAGEREF = 0;
  std::array<SFITEM, PAGESIZE + 1> ITEMARRAY{};  // items 1..PAGESIZE used
};

// Largest page record on disk (KEYL 3); the record buffer is at least this.
inline constexpr std::size_t MAXPAGERECORD = page_length(MAXKEYLEN);

// The subtree at position h of a page: left of item 1 for h = 0, else right
// of item h. REQUIRES: 0 <= h <= PAGESIZE.
inline std::int32_t child_at(const SFPAGE& page, int h) {
  return h == 0 ? page.BCKWPAGEREF : page.ITEMARRAY[h].PAGEREF;
}

// Writes the disk image of `page` (all 102 slots) for key length `keyl`.
// REQUIRES: `record` holds page_length(keyl) bytes.
void SHRINKPAGE(const SFPAGE& page, int keyl, unsigned char* record);

// Reads a disk image into `page`. Slots above ITEMSONPAGE are cleared, so
// no meaningless bytes survive in memory. Returns false when the image is
// not a sound page: an item count outside 1..102, a key longer than `keyl`,
// a negative page reference, or a page that is neither a leaf (no children
// at all) nor an inner page (a child at every position).
// REQUIRES: `record` holds page_length(keyl) bytes.
bool EXPANDPAGE(const unsigned char* record, int keyl, SFPAGE& page);

}  // namespace keyed
