/*
 * Walks the free chain first and the keys second, because the key walk needs the free marks to
 * tell a freed record from one that lost its key. Both walks mark records in vectors indexed by
 * record number and collect their faults as text. examine_set takes the set's lock around this
 * work; examine_locked_set relies on its caller for that.
 */
#include "store/store_check.h"

#include <vector>

#include "base/le_bytes.h"
#include "keyed/status.h"
#include "keyed/tree_check.h"
#include "store/locked_step.h"
#include "store/record_fields.h"

namespace store {

using Faults = std::vector<std::string>;

std::vector<bool> free_records(keyed::DATAFILE& f, Faults& faults) {
  std::vector<bool> free(static_cast<std::size_t>(f.NUMREC), false);
  std::vector<unsigned char> image(f.ITEMSIZE);
  std::int32_t count = 0;
  for (std::int32_t n = f.FIRSTFREE; n != -1;) {
    // A bad link ends the walk, since nothing can be followed from it. The count is then not
    // compared, and records further along the chain stay unmarked.
    if (n < 1 || n >= f.NUMREC) {
      faults.push_back("free chain leaves the file at " + std::to_string(n));
      return free;
    }
    // Without this test a chain that loops back, such as 3 -> 5 -> 3, would never reach the -1
    // that ends it.
    if (free[n]) {
      faults.push_back("free chain passes record " + std::to_string(n) + " twice");
      return free;
    }
    free[n] = true;
    ++count;
    keyed::GETREC(f, n, image.data());
    // A free record holds the number of the next free one in its first four bytes.
    n = base::get_i32(image.data());
  }
  if (count != f.NUMBERFREE) {
    faults.push_back("free chain holds " + std::to_string(count) + " records, header says " +
                     std::to_string(f.NUMBERFREE));
  }
  return free;
}

namespace {

void check_keys(FileSet& set, const std::vector<bool>& free, RecordFaults record_faults,
                Faults& faults, Faults& record_field_faults) {
  keyed::DATAFILE& f = set.FILE;
  std::vector<bool> named(free.size(), false);
  std::vector<unsigned char> image(f.ITEMSIZE);
  set.INDEX.PP = 0;  // the walk starts at the smallest key
  std::int32_t n = 0;
  keyed::SFKEYSTR key;
  for (keyed::NEXTKEY(set.INDEX, n, key); keyed::sf.OK; keyed::NEXTKEY(set.INDEX, n, key)) {
    const std::string where = "key \"" + key + "\" -> record " + std::to_string(n);
    // Skipped before the lookups below, because such a number would index past the ends of `free`
    // and `named`.
    if (n < 1 || n >= f.NUMREC) {
      faults.push_back(where + ": outside the file");
      continue;
    }
    if (free[n]) faults.push_back(where + ": a free record");
    if (named[n]) faults.push_back(where + ": named by another key too");
    named[n] = true;
    keyed::GETREC(f, n, image.data());
    // The key text is stored behind the four link bytes.
    const std::string codeno = fields::get_string(image.data() + 4, set.INDEX.KEYL);
    if (codeno != key) faults.push_back(where + ": its CODENO is \"" + codeno + "\"");
    if (record_faults == nullptr) continue;
    for (const std::string& fault : record_faults(image.data())) {
      record_field_faults.push_back(where + ": " + fault);
    }
  }
  // Record 0 is left out, as in the range tests above. When the free chain broke off early, free
  // records it did not reach are reported here as well.
  for (std::size_t r = 1; r < free.size(); ++r) {
    if (!free[r] && !named[r]) faults.push_back("record " + std::to_string(r) + " has no key");
  }
}

}  // namespace

SetFaults examine_locked_set(FileSet& set, RecordFaults record_faults) {
  SetFaults faults;
  for (const std::string& fault : keyed::check_tree(set.INDEX)) {
    faults.index.push_back(set.INDEXNM + ": " + fault);
  }
  const std::vector<bool> free = free_records(set.FILE, faults.data);
  // A walk of a damaged tree could reach pages that end the program.
  if (faults.index.empty()) check_keys(set, free, record_faults, faults.index, faults.records);
  return faults;
}

SetFaults examine_set(FileSet& set, RecordFaults record_faults) {
  // The same variable goes to both calls, so the unlock names the region the lock took.
  std::int32_t length = set.SIZE;
  lock_set(set, length);
  SetFaults faults = examine_locked_set(set, record_faults);
  unlock_set(set, length);
  return faults;
}

std::vector<std::string> SetFaults::all() const {
  Faults out = index;
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

std::vector<std::string> check_set(FileSet& set, RecordFaults record_faults) {
  return examine_set(set, record_faults).all();
}

}  // namespace store
