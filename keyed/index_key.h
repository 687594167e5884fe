#pragma once
// Index keys: cutting to an index's key length, the order of (key, data
// reference) pairs, and the bisection search inside one page that every
// descent through the tree uses.

#include <cstdint>

#include "keyed/page.h"

namespace keyed {

// Cuts the caller's key to `keyl` characters; shorter keys stay as they are.
void CLIPKEY(SFKEYSTR& key, int keyl);

// -1, 0 or +1: (key1, ref1) against (key2, ref2). Keys compare as unsigned
// byte strings, a prefix before the longer key. Equal keys are equal unless
// duplicates are allowed; then the data references decide, ascending.
int KEYORDER(const SFKEY& key1, const SFKEY& key2, std::int32_t ref1, std::int32_t ref2,
             bool duplicates);

// REQUIRES: key.size() <= MAXKEYLEN (the key was clipped).
SFKEY to_sfkey(const SFKEYSTR& key);
SFKEYSTR to_keystr(const SFKEY& key);

// Outcome of the bisection search in one page: items 1..h are less than the
// pair. When `found`, the pair is item k = h + 1; otherwise it belongs
// between item h and item h + 1. child_at(page, h) is the subtree below.
struct PageSearch {
  bool found = false;
  int k = 0;
  int h = 0;
};

// REQUIRES: 1 <= page.ITEMSONPAGE <= PAGESIZE.
PageSearch search_page(const SFPAGE& page, const SFKEY& key, std::int32_t dataref, bool duplicates);

}  // namespace keyed
