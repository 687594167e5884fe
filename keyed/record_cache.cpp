#include "keyed/record_cache.h"

#include <cstddef>

namespace keyed {
namespace {

// The game's files keep far fewer records than this; a program that walks a
// larger file starts over rather than growing without bound.
constexpr std::size_t MOST_KEPT = 4096;

}  // namespace

void RecordCache::enable(std::uint16_t reclen) {
  images_.reset(reclen);
  enabled_ = true;
}

void RecordCache::disable() {
  images_.clear();
  enabled_ = false;
}

void RecordCache::put(std::int32_t n, const unsigned char* image) {
  if (!enabled_) return;
  if (images_.size() == MOST_KEPT && images_.find(n) == nullptr) images_.clear();
  images_.put(n, image);
}

}  // namespace keyed
