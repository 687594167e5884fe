#pragma once
// The process-wide page cache shared by all open indexes: 52 slots with
// least-recently-used replacement. A changed page reaches the disk only when
// its slot is taken for another page or its index is flushed or closed.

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

// Allocated once at unit start-up; false when memory is short.
bool allocate_page_cache();

}  // namespace keyed
