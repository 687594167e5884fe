#pragma once
// What a power cut can leave on the disk: the files of a recording
// (disk_recording.h) at a moment between two of its events.
//
// The model: a file keeps what it held at its last completed sync; each
// change made to it since (a write, split at 512-byte sector boundaries,
// or a truncation) may have reached the disk or not, independently, later
// changes over earlier ones. A file made since its directory was last
// synced may be missing altogether, whatever was synced of its contents.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "power_cut/disk_recording.h"

namespace power_cut {

inline constexpr std::size_t SECTOR = 512;

class PowerCut {
 public:
  // At moment 0, before the recording's first event.
  explicit PowerCut(const Recording& recording);

  // The events that happened before the cut.
  std::size_t moment() const { return moment_; }
  bool at_end() const { return moment_ == recording_.events.size(); }
  // Moves the cut past the next event. REQUIRES: !at_end().
  void advance();

  // The cut's independent yes/no questions: did this change reach the
  // disk, is this file's entry in its directory.
  std::size_t choices() const { return choices_.size(); }
  // The files the cut leaves when the answer to question i is kept[i].
  Files image(const std::vector<bool>& kept) const;

 private:
  struct FileState {
    bool entry_durable = true;
    std::string durable;               // as at its last sync
    std::vector<DiskEvent> unsynced;   // changes since, writes cut to sectors
  };
  struct Choice {
    std::string path;
    std::size_t change;  // index into unsynced, or npos: the file's entry
  };
  void rebuild_choices();

  const Recording& recording_;
  std::size_t moment_ = 0;
  std::map<std::string, FileState> files_;
  std::vector<Choice> choices_;
};

// The sectors a write covers, each as a write of its own.
std::vector<DiskEvent> sector_pieces(const DiskEvent& write);

}  // namespace power_cut
