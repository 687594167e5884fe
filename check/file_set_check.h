#pragma once
// The sysop's check of one game file set, and the repair of its index:
// what tolvcheck does for each of the table, player and chat sets.
//
// Whatever in a damaged file would make the keyed files end the program is
// looked at raw first: a data file or index that is missing, shorter than
// its header or of another record length is reported without being opened
// as a keyed file. The rest is checked the way every node reads: opened
// under the opening lock, then under the set's lock store::examine_set's
// checks (tree, free chain, keys against records, fields). A check changes
// no file: a journal a dead process left is only looked at, the files read
// as its replay would leave them, and a note says what will settle it (the
// next node to change the set, when the index is usable; the repair).
//
// Repair rebuilds the index from the data file's records (each keyed by its
// CODENO) when the index is at fault (missing, damaged, or disagreeing with
// the records) and the data file is whole (header, record length, no
// partial record, a free chain that can be followed). The old index is
// first copied beside it (Player.IX.bak, or .bak2, .bak3 ... when taken),
// then rewritten in place in one journaled step under the set's lock, so
// that nodes playing meanwhile find the old index or the new one. The
// repair settles a journal left by a dead process first: beside a usable
// index as any node would, else its records only (the rebuild replaces the
// index pages). A damaged journal (keyed::journal_damage), on which every
// node stops, is a fault; the repair writes every whole entry it still
// finds in it to the files and starts it over.

#include <cstdint>
#include <string>
#include <vector>

#include "store/record_check.h"
#include "store/state.h"

namespace check {

struct SetSpec {
  store::FileSet* set;
  std::uint16_t reclen;
  std::uint8_t keylen;
  store::RecordFaults record_faults;
};

struct SetReport {
  std::vector<std::string> faults;  // none: the set is sound
  std::vector<std::string> notes;   // what was found or done besides
  bool repairable = false;          // an index rebuilt from the records mends the set's
                                    // index faults
};

// The table, player and chat sets of store::state, in that order.
std::vector<SetSpec> game_set_specs();

// REQUIRES: the set's file names are set (store::SETFILEPATHS) and it is not
// open in this process.
SetReport check_file_set(const SetSpec& spec);

// check_file_set; when repairable, rebuilds the index and checks again. The
// report is the second check's, after the notes of the first and of the
// rebuild.
SetReport repair_file_set(const SetSpec& spec);

}  // namespace check
