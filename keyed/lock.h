#pragma once
// Region locks that serialise every read-modify-write of a data file (and
// its index, which is never locked itself) between processes.
//
// Open-file-description locks (F_OFD_SETLK): unlike POSIX process locks they
// survive the closing of another descriptor of the same file, and each open
// of a file is its own owner. Callers use start 0 and the file's record
// count as length, so any two regions of one file share byte 0.

#include <chrono>
#include <cstdint>
#include <string>

namespace keyed {

struct DATAFILE;

// How long a node waits for a region another node holds before it gives up.
inline constexpr std::chrono::milliseconds LOCK_PATIENCE{6000};

// How a wait for a region ended.
enum class RegionWait { locked, patience_over, failed };

// Takes an exclusive region of `fd`, waiting up to LOCK_PATIENCE while
// others hold it. Waits by trying again after short pauses, never in a
// blocking lock call: ending such a call with a signal can hang a network
// volume's FUSE client for good. `error` gets the system's code on failure.
RegionWait wait_for_region(int fd, std::int32_t start, std::int32_t length, int& error);

// Ends the program through the fatal report (LOCKHELD) after a console line
// saying that `name` stayed locked past LOCK_PATIENCE and why that may be.
[[noreturn]] void region_held_too_long(const std::string& name);

// Returns when the region is locked. A region another holder keeps longer
// than LOCK_PATIENCE ends the program through the fatal report (LOCKHELD),
// after a console line naming the file. Any other failure of
// the lock call is fatal (FATALERROR with the system's code): going on
// would write unlocked. Does nothing when sf.SHAREOK is false.
void LOCKDATABASE(DATAFILE& f, std::int32_t& start, std::int32_t& length);

// Releases the region LOCKDATABASE took; give it the same start and length.
// A failure is fatal as in LOCKDATABASE: the region may have been lost while
// this process wrote.
void UNLOCKDATABASE(DATAFILE& f, std::int32_t& start, std::int32_t& length);

// True when exclusive region locks work on files in `directory`.
bool region_locks_work(const char* directory);

}  // namespace keyed
