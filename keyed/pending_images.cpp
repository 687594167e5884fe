/*
 * Record numbers and images lie in two parallel vectors, entry i's image starting at byte i *
 * reclen_.
 */
#include "keyed/pending_images.h"

#include <algorithm>
#include <cstring>

namespace keyed {

void PendingImages::start(std::uint16_t reclen) {
  // Images of the old length must go, since a new reclen_ would move the offset of each entry.
  clear();
  reclen_ = reclen;
  gathering_ = true;
}

void PendingImages::stop() {
  clear();
  gathering_ = false;
}

void PendingImages::clear() {
  recnos_.clear();
  bytes_.clear();
}

// A step writes a handful of records: a scan beats any map here.
std::size_t PendingImages::index_of(std::int32_t n) const {
  return static_cast<std::size_t>(std::find(recnos_.begin(), recnos_.end(), n) - recnos_.begin());
}

const unsigned char* PendingImages::find(std::int32_t n) const {
  const std::size_t i = index_of(n);
  return i == count() ? nullptr : image(i);
}

void PendingImages::put(std::int32_t n, const unsigned char* in) {
  const std::size_t i = index_of(n);
  if (i < count()) {
    // Overwriting in place keeps the order first written: with 20-byte images, entry 2 is bytes 40
    // to 59.
    std::memcpy(bytes_.data() + i * reclen_, in, reclen_);
    return;
  }
  recnos_.push_back(n);
  bytes_.insert(bytes_.end(), in, in + reclen_);
}

}  // namespace keyed
