#pragma once
// The one way the store reads or changes a record shared with other nodes:
//
//   1. refresh the lock length (operations that add records do so)
//   2. lock the data file from byte 0 for the lock length
//   3. settle the set's journal (replay or discard what a node that died in
//      its step left), then, when it shows another writer since this
//      node's last step that changed more than data records (its entries
//      tell), bring this node's view current: the data file's
//      header and record count, the index's header and root; drop cached
//      index pages. Otherwise what this node holds is what the files hold,
//      and reading it again would cost a round trip per read on a network
//      volume. From here the two files gather their writes.
//   4. the operation's body: find, read, test its guard on the copy just
//      read, change, write (or add, or delete)
//   5. flush data file and index when the body changed anything: the
//      journal commits the step's writes, whole (keyed/journal.h)
//   6. unlock the very region locked in 2
//   7. refresh the lock length (operations that may have grown the file)
//
// The lock covers the index as well. No lock is held between two steps and
// no step takes a second lock.

#include <cstdint>
#include <string>

#include "keyed/index_file.h"
#include "keyed/lock.h"
#include "store/game_files.h"
#include "store/state.h"

namespace store {

enum class SizeRefresh { none, before, after, before_and_after };
enum class Flush { if_changed, always };

// The body's access to the locked set.
class LockedSet {
 public:
  explicit LockedSet(FileSet& set) : set_(set) {}
  LockedSet(const LockedSet&) = delete;
  LockedSet& operator=(const LockedSet&) = delete;

  // Finds `key` (cut to the index's key length) and remembers its record.
  bool find(const std::string& key);

  // REQUIRES: the last find succeeded.
  template <class Rec>
  void read(Rec& rec) {
    typename Rec::Image image{};
    get(image.data());
    decode(image, rec);
  }

  template <class Rec>
  bool find_read(const std::string& key, Rec& rec) {
    if (!find(key)) return false;
    read(rec);
    return true;
  }

  // REQUIRES: the last find succeeded. Writes over the record found; a
  // record written back as it was read changes nothing, and costs no flush.
  template <class Rec>
  void write(const Rec& rec) {
    const auto image = encode(rec);
    put(image.data());
  }

  // Adds rec as a new record under its CODENO. False when the index holds
  // that key already: the new record is then freed again, so that no
  // record without a key is left in the file.
  template <class Rec>
  bool add(const Rec& rec) {
    const auto image = encode(rec);
    return add_image(image.data(), rec.CODENO);
  }

  // REQUIRES: the last find succeeded. Deletes the key found and its record.
  void remove();

  bool changed() const { return changed_; }

 private:
  void get(unsigned char* image);
  void put(const unsigned char* image);
  bool add_image(const unsigned char* image, const std::string& key);

  FileSet& set_;
  keyed::SFKEYSTR key_;
  std::int32_t recno_ = 0;
  bool found_ = false;
  bool changed_ = false;
  std::string as_read_;  // the record found, as its last read gave it; empty if unread
};

void lock_set(FileSet& set, std::int32_t& length);
void unlock_set(FileSet& set, std::int32_t& length);

template <class Body>
void locked_step(FileSet& set, SizeRefresh refresh, Flush flush, Body&& body) {
  if (refresh == SizeRefresh::before || refresh == SizeRefresh::before_and_after) {
    refresh_size(set);
  }
  std::int32_t length = set.SIZE;
  lock_set(set, length);
  LockedSet locked(set);
  body(locked);
  if (locked.changed() || flush == Flush::always) flush_set(set);
  unlock_set(set, length);
  if (refresh == SizeRefresh::after || refresh == SizeRefresh::before_and_after) {
    refresh_size(set);
  }
}

}  // namespace store
