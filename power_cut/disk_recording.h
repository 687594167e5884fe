#pragma once
// A recording of every change the keyed files make to the disk while a
// workload runs: the raw material of the crash images (crash_image.h).
//
// Files are named by their path under the recorded directory ("DATA/Chat.dat");
// anything outside it is not recorded.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "keyed/file_io.h"

namespace power_cut {

enum class DiskOp { create, truncate, write, sync, sync_directory };

struct DiskEvent {
  DiskOp op;
  std::string path;   // the file's, or for sync_directory the directory's ("DATA")
  off_t at = 0;       // write only
  std::string bytes;  // write only
};

// File contents by path.
using Files = std::map<std::string, std::string>;

struct Recording {
  Files before;  // the files when recording began, taken as safely on disk
  std::vector<DiskEvent> events;
};

// What a file holds after `op` (a write or a truncation; others change nothing).
void apply(const DiskEvent& op, std::string& content);

// Every regular file under `root`, by path relative to it.
Files read_files(const std::filesystem::path& root);

// Records while it exists: constructed, it takes the files under `root` as
// they are and becomes the keyed files' observer; destroyed, it stops.
class DiskRecorder : public keyed::DiskObserver {
 public:
  explicit DiskRecorder(const std::filesystem::path& root);
  ~DiskRecorder() override;
  DiskRecorder(const DiskRecorder&) = delete;
  DiskRecorder& operator=(const DiskRecorder&) = delete;

  const Recording& recording() const { return recording_; }

  void created(const std::string& path) override;
  void truncated(const std::string& path) override;
  void written(int fd, const void* bytes, std::size_t length, off_t at) override;
  void synced(int fd) override;
  void directory_synced(const std::string& path) override;

 private:
  // The path under root, or empty when outside it.
  std::string relative(const std::filesystem::path& path) const;
  std::string relative_fd(int fd) const;
  void add(DiskEvent event);

  std::filesystem::path root_;
  Recording recording_;
};

}  // namespace power_cut
