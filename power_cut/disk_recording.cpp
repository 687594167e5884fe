/*
 * Turns the keyed files' disk callbacks into a list of events with paths relative to one root.
 * Each callback resolves its path or descriptor, and events that fall outside the root are dropped
 * in one place. The starting contents are read before the observer is set, so they hold none of
 * the recorded changes. The same apply step later rebuilds contents from the events.
 */
#include "power_cut/disk_recording.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <utility>

namespace power_cut {

void apply(const DiskEvent& op, std::string& content) {
  if (op.op == DiskOp::truncate) content.clear();
  if (op.op != DiskOp::write) return;
  const auto at = static_cast<std::size_t>(op.at);
  // A write past the end fills the gap with zeros: three bytes at 5 in a two-byte file make it
  // eight long, with 2 to 4 zero.
  if (content.size() < at + op.bytes.size()) content.resize(at + op.bytes.size(), '\0');
  content.replace(at, op.bytes.size(), op.bytes);
}

Files read_files(const std::filesystem::path& root) {
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().lexically_relative(root).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

DiskRecorder::DiskRecorder(const std::filesystem::path& root)
    : root_(std::filesystem::canonical(root)) {
  recording_.before = read_files(root_);
  keyed::observe_disk(this);
}

DiskRecorder::~DiskRecorder() { keyed::observe_disk(nullptr); }

std::string DiskRecorder::relative(const std::filesystem::path& path) const {
  // The root is canonical, so the path must be too, or a symbolic link would make an inside file
  // look outside.
  const std::filesystem::path full = std::filesystem::weakly_canonical(path);
  const std::string rel = full.lexically_relative(root_).string();
  return rel.empty() || rel.starts_with("..") ? std::string() : rel;
}

std::string DiskRecorder::relative_fd(int fd) const {
  // The descriptor must still be open here, as its name comes from the process's own descriptor
  // links.
  return relative(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)));
}

void DiskRecorder::add(DiskEvent event) {
  if (!event.path.empty()) recording_.events.push_back(std::move(event));
}

void DiskRecorder::created(const std::string& path) { add({DiskOp::create, relative(path), 0, {}}); }

void DiskRecorder::truncated(const std::string& path) { add({DiskOp::truncate, relative(path), 0, {}}); }

void DiskRecorder::written(int fd, const void* bytes, std::size_t length, off_t at) {
  add({DiskOp::write, relative_fd(fd), at, std::string(static_cast<const char*>(bytes), length)});
}

void DiskRecorder::synced(int fd) { add({DiskOp::sync, relative_fd(fd), 0, {}}); }

void DiskRecorder::directory_synced(const std::string& path) {
  add({DiskOp::sync_directory, relative(path), 0, {}});
}

}  // namespace power_cut
