#pragma once
// The records of a journaled data file as this process last read or wrote
// them (journal.h keeps it true): while no other process has changed the
// file, a record read again costs no call, which on a network volume is a
// round trip saved in every locked step. Off until the journal turns it on,
// since without one nothing tells the process when others wrote.

#include <cstdint>

#include "keyed/latest_images.h"

namespace keyed {

class RecordCache {
 public:
  // Starts keeping records of `reclen` bytes, none kept yet.
  void enable(std::uint16_t reclen);
  // Stops keeping records and forgets them.
  void disable();
  // Forgets every record; keeping goes on.
  void clear() { images_.clear(); }

  // Record n's image, or null when it is not kept.
  const unsigned char* find(std::int32_t n) const { return images_.find(n); }
  // Keeps a copy of `image` as record n's (when enabled).
  void put(std::int32_t n, const unsigned char* image);

 private:
  bool enabled_ = false;
  LatestImages images_;
};

}  // namespace keyed
