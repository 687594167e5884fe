#include "keyed/index_rebuild.h"

#include <sys/stat.h>

#include <algorithm>

#include "keyed/page_cache.h"
#include "keyed/status.h"

namespace keyed {

bool open_index_for_rebuild(INDEXFILE& ix, const std::string& name, std::uint8_t keylen) {
  discard_pages(ix);
  if (!open_raw(ix.DATAF, name, page_length(keylen), false)) return false;
  ix.ALLOWDUPLKEYS = false;
  ix.KEYL = keylen;
  ix.RR = 0;
  ix.PP = 0;
  return true;
}

std::vector<IndexEntry> rebuild_index(INDEXFILE& ix, const std::vector<IndexEntry>& entries) {
  discard_pages(ix);
  DATAFILE& f = ix.DATAF;
  // A page cut short at the end is counted, to be overwritten whole.
  struct stat st {};
  ::fstat(f.F.fd, &st);
  const auto old_pages = static_cast<std::int32_t>((st.st_size + f.F.reclen - 1) / f.F.reclen);
  f.FIRSTFREE = -1;
  f.NUMBERFREE = 0;
  f.INT1 = 0;
  f.ITEMSIZE = page_length(ix.KEYL);
  f.NUMREC = 1;  // new pages are numbered from 1, over the old ones
  f.written_since_commit = true;  // the header is always written anew
  ix.RR = 0;
  ix.PP = 0;

  std::vector<IndexEntry> refused;
  for (const IndexEntry& e : entries) {
    std::int32_t dataref = e.dataref;
    SFKEYSTR key = e.key;
    ADDKEY(ix, dataref, key);
    if (!sf.OK) refused.push_back(e);
  }
  const std::int32_t used = f.NUMREC;
  f.NUMREC = std::max(used, old_pages);
  // Highest first, so that the chain hands the lowest page out first.
  for (std::int32_t page = f.NUMREC - 1; page >= used; --page) DELETEREC(f, page);
  return refused;
}

}  // namespace keyed
