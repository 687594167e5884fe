/*
 * Steps through a recording and works out which files a cut could leave at each moment. For each
 * path it holds the content as of the last sync and a queue of later changes; a sync folds the
 * queue into the content. After every event the open questions are listed afresh, so an answer
 * vector fits only the moment it was made for. Building an image changes nothing, so many can be
 * taken at one moment.
 */
#include "power_cut/crash_image.h"

#include <algorithm>
#include <filesystem>

namespace power_cut {

std::vector<DiskEvent> sector_pieces(const DiskEvent& write) {
  std::vector<DiskEvent> pieces;
  std::size_t from = 0;
  while (from < write.bytes.size()) {
    const std::size_t at = static_cast<std::size_t>(write.at) + from;
    // A write of 600 bytes at 500 becomes pieces of 12, 512 and 76 bytes, at 500, 512 and 1024.
    const std::size_t length = std::min(SECTOR - at % SECTOR, write.bytes.size() - from);
    pieces.push_back({DiskOp::write, write.path, static_cast<off_t>(at), write.bytes.substr(from, length)});
    from += length;
  }
  return pieces;
}

PowerCut::PowerCut(const Recording& recording) : recording_(recording) {
  for (const auto& [path, content] : recording.before) files_[path].durable = content;
}

void PowerCut::advance() {
  const DiskEvent& event = recording_.events[moment_++];
  switch (event.op) {
    case DiskOp::create:
      files_[event.path] = FileState{false, {}, {}};
      break;
    case DiskOp::truncate:
      files_[event.path].unsynced.push_back(event);
      break;
    case DiskOp::write: {
      auto pieces = sector_pieces(event);
      auto& unsynced = files_[event.path].unsynced;
      unsynced.insert(unsynced.end(), pieces.begin(), pieces.end());
      break;
    }
    case DiskOp::sync: {
      FileState& file = files_[event.path];
      for (const DiskEvent& change : file.unsynced) apply(change, file.durable);
      file.unsynced.clear();
      break;
    }
    case DiskOp::sync_directory:
      for (auto& [path, file] : files_) {
        if (std::filesystem::path(path).parent_path() == event.path) file.entry_durable = true;
      }
      break;
  }
  rebuild_choices();
}

void PowerCut::rebuild_choices() {
  choices_.clear();
  for (const auto& [path, file] : files_) {
    // A new file whose directory is not synced adds this question even when its contents are
    // synced.
    if (!file.entry_durable) choices_.push_back({path, std::string::npos});
    for (std::size_t i = 0; i < file.unsynced.size(); ++i) choices_.push_back({path, i});
  }
}

Files PowerCut::image(const std::vector<bool>& kept) const {
  std::map<std::string, std::vector<bool>> changes_kept;
  std::map<std::string, bool> entry_kept;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    const Choice& c = choices_[i];
    if (c.change == std::string::npos) {
      entry_kept[c.path] = kept[i];
    } else {
      auto& flags = changes_kept[c.path];
      // Every unsynced change has its own question, so all flags get set; a file without changes
      // needs none.
      flags.resize(files_.at(c.path).unsynced.size());
      flags[c.change] = kept[i];
    }
  }
  Files out;
  for (const auto& [path, file] : files_) {
    // Without its entry the file is left out whole, synced contents included.
    if (!file.entry_durable && !entry_kept[path]) continue;
    std::string content = file.durable;
    const auto& flags = changes_kept[path];
    for (std::size_t i = 0; i < file.unsynced.size(); ++i) {
      if (flags[i]) apply(file.unsynced[i], content);
    }
    out[path] = std::move(content);
  }
  return out;
}

}  // namespace power_cut
