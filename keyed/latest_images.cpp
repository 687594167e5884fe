/*
 * Keeps the images back to back in one vector and maps record numbers to offsets rather than
 * pointers, so the map stays right when the vector moves.
 */
#include "keyed/latest_images.h"

#include <cstring>

namespace keyed {

void LatestImages::reset(std::uint16_t reclen) {
  clear();
  reclen_ = reclen;
}

void LatestImages::clear() {
  slot_of_.clear();
  bytes_.clear();
}

// The pointer is good only until a new record is put, which may move the bytes.
const unsigned char* LatestImages::find(std::int32_t n) const {
  const auto it = slot_of_.find(n);
  return it == slot_of_.end() ? nullptr : bytes_.data() + it->second;
}

void LatestImages::put(std::int32_t n, const unsigned char* image) {
  if (const auto it = slot_of_.find(n); it != slot_of_.end()) {
    std::memcpy(bytes_.data() + it->second, image, reclen_);
    return;
  }
  slot_of_.emplace(n, bytes_.size());
  bytes_.insert(bytes_.end(), image, image + reclen_);
}

}  // namespace keyed
