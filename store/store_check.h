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

std::vector<std::string> check_set(FileSet& set, RecordFaults record_faults = nullptr);

}  // namespace store
