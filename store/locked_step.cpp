#include "store/locked_step.h"

#include <cassert>
#include <string_view>

#include "keyed/status.h"

namespace store {

void lock_set(FileSet& set, std::int32_t& length) {
  keyed::LOCKDATABASE(set.FILE, state.POS0, length);
  // A node that died in its step may have left a journal: settled first.
  // Other nodes may have added, freed or re-rooted since this node last
  // looked; then nothing read before the lock may be trusted.
  if (keyed::begin_step(set.JOURNAL)) {
    keyed::refresh_file(set.FILE);
    keyed::refresh_index(set.INDEX);
  }
}

void unlock_set(FileSet& set, std::int32_t& length) {
  keyed::end_step(set.JOURNAL);
  keyed::UNLOCKDATABASE(set.FILE, state.POS0, length);
}

bool LockedSet::find(const std::string& key) {
  key_ = key;
  as_read_.clear();
  keyed::FINDKEY(set_.INDEX, recno_, key_);
  found_ = keyed::sf.OK;
  return found_;
}

void LockedSet::get(unsigned char* image) {
  assert(found_);
  keyed::GETREC(set_.FILE, recno_, image);
  as_read_.assign(reinterpret_cast<const char*>(image), set_.FILE.ITEMSIZE);
}

void LockedSet::put(const unsigned char* image) {
  assert(found_);
  const std::string_view written(reinterpret_cast<const char*>(image), set_.FILE.ITEMSIZE);
  if (written == as_read_) return;
  keyed::PUTREC(set_.FILE, recno_, image);
  as_read_ = written;
  changed_ = true;
}

bool LockedSet::add_image(const unsigned char* image, const std::string& key) {
  std::int32_t recno = 0;
  keyed::ADDREC(set_.FILE, recno, image);
  changed_ = true;
  keyed::SFKEYSTR k = key;
  keyed::ADDKEY(set_.INDEX, recno, k);
  if (keyed::sf.OK) return true;
  keyed::DELETEREC(set_.FILE, recno);
  return false;
}

void LockedSet::remove() {
  assert(found_);
  keyed::DELETEKEY(set_.INDEX, recno_, key_);
  keyed::DELETEREC(set_.FILE, recno_);
  as_read_.clear();
  found_ = false;
  changed_ = true;
}

}  // namespace store
