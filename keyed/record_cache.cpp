#include "keyed/record_cache.h"

#include <cstring>

namespace keyed {
namespace {

// The game's files keep far fewer records than this; a program that walks a
// larger file starts over rather than growing without bound.
constexpr std::size_t MOST_KEPT = 4096;

}  // namespace

void RecordCache::enable(std::uint16_t reclen) {
  clear();
  reclen_ = reclen;
  enabled_ = true;
}

void RecordCache::disable() {
  clear();
  enabled_ = false;
}

void RecordCache::clear() {
  slot_of_.clear();
  bytes_.clear();
}

const unsigned char* RecordCache::find(std::int32_t n) const {
  const auto it = slot_of_.find(n);
  return it == slot_of_.end() ? nullptr : bytes_.data() + it->second;
}

void RecordCache::put(std::int32_t n, const unsigned char* image) {
  if (!enabled_) return;
  if (const auto it = slot_of_.find(n); it != slot_of_.end()) {
    std::memcpy(bytes_.data() + it->second, image, reclen_);
    return;
  }
  if (slot_of_.size() == MOST_KEPT) clear();
  slot_of_.emplace(n, bytes_.size());
  bytes_.insert(bytes_.end(), image, image + reclen_);
}

}  // namespace keyed
