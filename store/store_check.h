#pragma once
// Integrity check of one game file set, for tests and tools: the index's
// tree (keyed/tree_check.h) and the data file against it. Runs under the
// set's lock on a fresh view; every fault found is one line of text.
//
// Checked: the free chain stays inside the file, holds NUMBERFREE records
// and none twice; every key names a record of the file that is not free,
// whose CODENO is that key, and no record is named twice; every record is
// either free or named by a key (the store frees a record whose key the
// index refused); and, when `record_faults` is given, every record named
// by a key passes it (record_check.h).

#include <string>
#include <vector>

#include "store/record_check.h"
#include "store/state.h"

namespace store {

// The faults found, by what would mend them.
struct SetFaults {
  // The tree, and keys that disagree with the records: an index rebuilt
  // from the records mends these.
  std::vector<std::string> index;
  // The data file's free chain.
  std::vector<std::string> data;
  // Record fields out of range.
  std::vector<std::string> records;

  std::vector<std::string> all() const;
};

// The keys are checked against the records only when the tree is sound.
SetFaults examine_set(FileSet& set, RecordFaults record_faults = nullptr);

// examine_set's checks on the view the caller holds. REQUIRES: the set's
// lock, its view refreshed since.
SetFaults examine_locked_set(FileSet& set, RecordFaults record_faults = nullptr);

// All of examine_set's faults, the index's first.
std::vector<std::string> check_set(FileSet& set, RecordFaults record_faults = nullptr);

// The records on the free chain of `f`, as far as it can be followed; its
// faults are added to `faults`. REQUIRES: the file's lock, a fresh view.
std::vector<bool> free_records(keyed::DATAFILE& f, std::vector<std::string>& faults);

}  // namespace store
