#pragma once
// The writes of one file gathered during a journaled step (journal.h): the
// latest image of each record written, in the order first written. While a
// file gathers, its record writes land here and its record reads look here
// first, so a step reads its own writes and the file itself is untouched
// until the step commits.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace keyed {

class PendingImages {
 public:
  // Starts gathering images of `reclen` bytes, with none gathered yet.
  void start(std::uint16_t reclen);
  // Stops gathering and forgets what was gathered.
  void stop();
  bool gathering() const { return gathering_; }
  // Forgets what was gathered; gathering goes on.
  void clear();

  // The gathered image of record n, or null.
  const unsigned char* find(std::int32_t n) const;
  // REQUIRES: gathering. Keeps a copy of `image` as record n's.
  void put(std::int32_t n, const unsigned char* image);

  std::size_t count() const { return recnos_.size(); }
  std::int32_t recno(std::size_t i) const { return recnos_[i]; }
  const unsigned char* image(std::size_t i) const { return bytes_.data() + i * reclen_; }

 private:
  // Position of record n among the gathered, or count() when absent.
  std::size_t index_of(std::int32_t n) const;

  bool gathering_ = false;
  std::uint16_t reclen_ = 0;
  // Kept between steps, so that a step in the usual range allocates nothing.
  std::vector<std::int32_t> recnos_;
  std::vector<unsigned char> bytes_;
};

}  // namespace keyed
