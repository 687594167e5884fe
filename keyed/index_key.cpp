#include "keyed/index_key.h"

#include <algorithm>

namespace keyed {

void CLIPKEY(SFKEYSTR& key, int keyl) {
  if (key.size() > static_cast<std::size_t>(keyl)) key.resize(static_cast<std::size_t>(keyl));
}

int KEYORDER(const SFKEY& key1, const SFKEY& key2, std::int32_t ref1, std::int32_t ref2,
             bool duplicates) {
  int common = std::min(key1.len, key2.len);
  for (int i = 0; i < common; ++i) {
    if (key1.ch[i] != key2.ch[i]) return key1.ch[i] < key2.ch[i] ? -1 : 1;
  }
  if (key1.len != key2.len) return key1.len < key2.len ? -1 : 1;
  if (!duplicates || ref1 == ref2) return 0;
  return ref1 < ref2 ? -1 : 1;
}

SFKEY to_sfkey(const SFKEYSTR& key) {
  SFKEY k;
  // Bounded by the array as well as by the contract, so that no key can
  // write past it (and the optimiser need not warn that one might).
  const std::size_t length = std::min(key.size(), k.ch.size());
  k.len = static_cast<std::uint8_t>(length);
  std::copy_n(key.begin(), length, k.ch.begin());
  return k;
}

SFKEYSTR to_keystr(const SFKEY& key) { return SFKEYSTR(key.ch.begin(), key.ch.begin() + key.len); }

PageSearch search_page(const SFPAGE& page, const SFKEY& key, std::int32_t dataref,
                       bool duplicates) {
  int l = 1;
  int h = page.ITEMSONPAGE;
  int k = 0;
  do {
    k = (l + h) / 2;
    const SFITEM& item = page.ITEMARRAY[k];
    int c = KEYORDER(key, item.KEY, dataref, item.DATAREF, duplicates);
    if (c <= 0) h = k - 1;
    if (c >= 0) l = k + 1;
  } while (h >= l);
  return {l - h > 1, k, h};
}

}  // namespace keyed
