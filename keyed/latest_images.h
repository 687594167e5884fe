#pragma once
// The latest image of each of a set of records of one file, by record
// number: what a process knows of records beyond what the file itself
// holds (record_cache.h, and the committed images a journal has not yet
// written to the file: journal.h).

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace keyed {

class LatestImages {
 public:
  // Forgets every image and takes images of `reclen` bytes from now on.
  void reset(std::uint16_t reclen);
  void clear();

  // Record n's image, or null.
  const unsigned char* find(std::int32_t n) const;
  // Keeps a copy of `image` as record n's.
  void put(std::int32_t n, const unsigned char* image);

  std::size_t size() const { return slot_of_.size(); }
  bool empty() const { return slot_of_.empty(); }
  // The highest record number kept; -1 when none is.
  std::int32_t highest() const { return slot_of_.empty() ? -1 : slot_of_.rbegin()->first; }

  // Calls f(record number, image) for every record, in record order.
  template <typename F>
  void for_each(F f) const {
    for (const auto& [n, at] : slot_of_) f(n, bytes_.data() + at);
  }

 private:
  std::uint16_t reclen_ = 0;
  std::map<std::int32_t, std::size_t> slot_of_;  // record number -> offset of its image
  std::vector<unsigned char> bytes_;
};

}  // namespace keyed
