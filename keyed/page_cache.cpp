#include "keyed/page_cache.h"

#include <memory>
#include <new>

namespace keyed {
namespace {

struct PageCache {
  std::array<SFSTACKREC, PAGESTACKSIZE + 1> SFPAGESTACK{};        // slots 1..52
  std::array<std::uint16_t, PAGESTACKSIZE + 1> SFPAGEMAP{};       // 1 = least recently used
};

std::unique_ptr<PageCache> cache;

}  // namespace

bool allocate_page_cache() {
  cache.reset(new (std::nothrow) PageCache{});
  if (!cache) return false;
  for (int i = 1; i <= PAGESTACKSIZE; ++i) cache->SFPAGEMAP[i] = static_cast<std::uint16_t>(i);
  return true;
}

}  // namespace keyed
