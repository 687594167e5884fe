#pragma once
// Rebuilding a damaged index from its data file's records, in place: the
// file keeps its name and identity (other processes have it open), its pages
// are overwritten from page 1 on, and pages the new tree does not need (a
// page cut short at the end included) go on the free chain, so the file is
// sound by the tree check afterwards. Nothing
// of the old tree or header is read, so any damage there is no hindrance.
//
// REQUIRES: the lock of the indexed data file, and the index's file
// gathering in a journaled step (journal.h), so that the rebuilt index
// replaces the old one whole or not at all.

#include <cstdint>
#include <string>
#include <vector>

#include "keyed/index_file.h"

namespace keyed {

struct IndexEntry {
  SFKEYSTR key;
  std::int32_t dataref = 0;
};

// Opens an index without reading its header (which may be damaged or cut
// off) for rebuild_index; false, with SFSTATUS set, when it cannot be opened.
bool open_index_for_rebuild(INDEXFILE& ix, const std::string& name, std::uint8_t keylen);

// Empties `ix` and files `entries` in it. Returns the entries refused: a key
// filed already (without duplicates), in the order given.
std::vector<IndexEntry> rebuild_index(INDEXFILE& ix, const std::vector<IndexEntry>& entries);

}  // namespace keyed
