#pragma once
// B-tree index files: short string keys mapped to record numbers of a data
// file, with a process-wide page cache. The page layout is documented in
// page.h; insertion and deletion (ADDKEY, DELETEKEY) reshape the tree.
//
// An index file is a data file (data_file.h) whose records are pages; its
// header's INT1 holds the root page number (0 = empty index).

#include <array>
#include <cstdint>
#include <string>

#include "keyed/data_file.h"

namespace keyed {

inline constexpr int ORDER = 51;
inline constexpr int PAGESIZE = 102;  // items per page; 2 * ORDER
inline constexpr int MAXKEYLEN = 3;
inline constexpr int MAXHEIGHT = 3;
inline constexpr int NODUPLICATES = 0;
inline constexpr int DUPLICATES = 1;

// A key: up to MAXKEYLEN characters compared as unsigned bytes.
using SFKEYSTR = std::string;

struct SFSEARCHSTEP {
  std::int32_t PAGEREF = 0;
  std::int32_t ITEMARRINDEX = 0;  // 0 = left of item 1
};

struct INDEXFILE {
  DATAFILE DATAF;
  bool ALLOWDUPLKEYS = false;
  std::uint8_t KEYL = 0;
  std::int32_t RR = 0;  // root page; 0 = empty
  std::int32_t PP = 0;  // depth of the current position; 0 = none
  std::array<SFSEARCHSTEP, MAXHEIGHT + 1> PATH{};  // entries 1..MAXHEIGHT used

  INDEXFILE() = default;
  INDEXFILE(const INDEXFILE&) = delete;
  INDEXFILE& operator=(const INDEXFILE&) = delete;
};

void MAKEINDEX(INDEXFILE& ix, const std::string& name, std::uint8_t keylen, int duplicates);
void OPENINDEX(INDEXFILE& ix, const std::string& name, std::uint8_t keylen, int duplicates);
void CLOSEINDEX(INDEXFILE& ix);
// Writes the changed pages and the header; the pages stay cached (see
// SAVEPAGES).
void FLUSHINDEX(INDEXFILE& ix);
void FINDKEY(INDEXFILE& ix, std::int32_t& dataref, SFKEYSTR& key);
void NEXTKEY(INDEXFILE& ix, std::int32_t& dataref, SFKEYSTR& key);
void ADDKEY(INDEXFILE& ix, std::int32_t& dataref, SFKEYSTR& key);
void DELETEKEY(INDEXFILE& ix, std::int32_t& dataref, SFKEYSTR& key);

// REQUIRES: the caller holds the lock of the indexed data file. Re-reads the
// index header and root and drops this index's cached pages (unwritten
// changes are discarded: every change is flushed before its lock is
// released, so a changed page here can only be a stale one).
void refresh_index(INDEXFILE& ix);

inline constexpr int PAGEOVERHEAD = 5;  // item count and left child
inline constexpr int ITEMOVERHEAD = 9;  // data reference, child, key length

// Page length on disk for a key length: 5 + 102 * (keylen + 9).
constexpr std::uint16_t page_length(int keylen) {
  return static_cast<std::uint16_t>(PAGEOVERHEAD + PAGESIZE * (keylen + ITEMOVERHEAD));
}

}  // namespace keyed
