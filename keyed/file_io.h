#pragma once
// Whole transfers at a byte offset: the only way the keyed files and their
// journals reach the disk. Short transfers and interrupted calls are
// continued; what cannot be completed is reported as a status.
//
// Tests stop a process between any two of its writes (or in the middle of
// one) with kill_at_write, to show that the files survive it.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace keyed {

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

// For tests only: the process ends itself with SIGKILL (no exit procedures,
// nothing flushed) just before its n-th write from now, n >= 1; with `torn`
// that write first puts its first half on the file. n = 0 disarms.
void kill_at_write(long n, bool torn);

}  // namespace keyed
