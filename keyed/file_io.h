#pragma once
// Whole transfers at a byte offset: the only way the keyed files and their
// journals reach the disk. Short transfers and interrupted calls are
// continued; what cannot be completed is reported as a status.
//
// Tests stop a process between any two of its writes (or in the middle of
// one) with kill_at_write, to show that the files survive it; and they
// record every change the files make to the disk (DiskObserver) to build
// what a power cut at any moment could leave.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace keyed {

// Opens `name` with `flags` (O_CLOEXEC and O_NOFOLLOW added; with O_CREAT a
// missing file is made exclusively, mode sf.file_mode, through a descriptor of its
// own closed at once): the descriptor, or -1 with errno set (ELOOP when the
// name is a symbolic link).
int open_file(const std::string& name, int flags);

// 0, or the status: SHORTREAD when the file ends first, else the system's
// error (dos_error_code).
std::uint16_t read_at(int fd, void* out, std::size_t length, off_t at);

// As read_at, but the file may end first: `got` says how many bytes came.
std::uint16_t read_prefix(int fd, void* out, std::size_t length, off_t at, std::size_t& got);

// 0, or the status: SHORTWRITE when the disk is full or takes nothing,
// else the system's error.
std::uint16_t write_at(int fd, const void* in, std::size_t length, off_t at);

// Forces the file's data to disk when sf.durable_commits is set; 0 or the
// system's error.
std::uint16_t sync_file(int fd);

// Forces to disk the directory's entries (the files made in it), so that a
// power cut cannot take back a file whose data was forced; 0 or the
// system's error. Done when sf.durable_commits is set, as sync_file.
std::uint16_t sync_directory(const std::string& path);

// For tests only: told of every change made through this file, in order,
// after it is made. Writes and syncs name the descriptor (its path is the
// descriptor's link under /proc/self/fd).
class DiskObserver {
 public:
  virtual ~DiskObserver() = default;
  virtual void created(const std::string& path) = 0;    // a new, empty file
  virtual void truncated(const std::string& path) = 0;  // an existing file cut to nothing
  virtual void written(int fd, const void* bytes, std::size_t length, off_t at) = 0;
  virtual void synced(int fd) = 0;
  virtual void directory_synced(const std::string& path) = 0;
};

// For tests only: `observer` (null: none, the default) is told from now on.
void observe_disk(DiskObserver* observer);

// For tests only: the process ends itself with SIGKILL (no exit procedures,
// nothing flushed) just before its n-th write from now, n >= 1; with `torn`
// that write first puts its first half on the file. n = 0 disarms.
void kill_at_write(long n, bool torn);

}  // namespace keyed
