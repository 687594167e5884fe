#pragma once
// The states a file set (data file, index, journal) passes through in a
// recording, one after each commit, and which of them a power cut at a
// given moment may leave once a node has replayed the journal.
//
// A commit is made when its journal sync completes; the state after it is
// the two files as a replay of the journal leaves them then (the images wait
// in the journal until a checkpoint). A cut leaves the state of the last
// commit whose sync completed before it, or, when the next commit had begun
// writing its entry, possibly that one's: nothing between or partly of
// either.
// Before the set's first sync, the state is that of the set as made.

#include <cstddef>
#include <string>
#include <vector>

#include "power_cut/disk_recording.h"

namespace power_cut {

struct SetState {
  std::string data;
  std::string index;
  friend bool operator==(const SetState&, const SetState&) = default;
};

struct SetHistory {
  std::string data_path, index_path, journal_path;
  struct Commit {
    std::size_t synced_at;  // the event of its journal sync
    SetState state;
    std::size_t next_begun_at;  // the first event of the next commit's entry, or npos
  };
  std::vector<Commit> commits;

  // The commits whose state the set may show after a cut at `moment`.
  std::vector<std::size_t> possible(std::size_t moment) const;
};

// The history of every set whose journal the recording writes, named by
// the data file's path without ".dat" ("DATA/Player"), sorted by it.
std::vector<std::pair<std::string, SetHistory>> set_histories(const Recording& recording);

}  // namespace power_cut
