#pragma once
// Process-wide state of the keyed record files, the status check run after
// every file step, and the fatal-error path with its report file SEFARO.ERR.
//
// There is no recovery from a storage error: any status other than 0 seen by
// CHECKSTATUS writes the report, a console line, runs the store's clean-up
// procedure and ends the program (exit code 0) through base::Halt.

#include <cstdint>
#include <string>

namespace keyed {

struct DATAFILE;

// Status codes besides the operating system's (DOS numbering, see
// dos_error_code).
inline constexpr std::uint16_t SHORTREAD = 100;
inline constexpr std::uint16_t SHORTWRITE = 101;
inline constexpr std::uint16_t RECTOOLARGE = 1000;
inline constexpr std::uint16_t RECTOOSMALL = 1001;
inline constexpr std::uint16_t KEYTOOLARGE = 1002;
inline constexpr std::uint16_t RECSIZEMISMATCH = 1003;
inline constexpr std::uint16_t KEYSIZEMISMATCH = 1004;
inline constexpr std::uint16_t MEMOVERFLOW = 1005;
// A link, count or reference read from a file points outside its records,
// or an index page read from disk is malformed (item count, key length,
// child references, more than MAXHEIGHT levels): a damaged file, refused
// before anything is read or written there.
inline constexpr std::uint16_t DAMAGEDFILE = 1006;
// An insertion would give the index a fourth level of pages (only beyond
// 281,214 keys); refused before any page changes.
inline constexpr std::uint16_t INDEXTOOHIGH = 1007;
// A region another process held for all of LOCK_PATIENCE (a node stopped
// inside a step, a host cut off while holding it, or a local user's lock).
inline constexpr std::uint16_t LOCKHELD = 1008;
// A file call that did not come back within the node's patience (the
// volume holding the files cut off): see file_watch.h.
inline constexpr std::uint16_t FILESTALLED = 1009;

using PROCPTR = void (*)();

struct UnitState {
  std::uint16_t SFSTATUS = 0;  // status of the last file step; 0 = no error
  bool OK = true;              // outcome of the last open, create or key operation
  PROCPTR SFERRORPROC = nullptr;
  bool INHANDLER = false;  // true while SFERRORPROC runs
  bool SHAREOK = false;    // true = byte-range locking is in use
  // FLUSHFILE and a journal's commit force the data to disk (fdatasync)
  // when set; off only where losing the last changes to a power cut is
  // acceptable (benchmarks, tests that kill processes).
  bool durable_commits = true;
  // The access every file this unit makes gets, whatever the umask (set
  // from TOLV.CTL's FileMode): other users get none, for a user who can
  // read a file can lock it and stop every node.
  unsigned file_mode = 0660;
  // A write failed because the disk is full (its status is SHORTWRITE): the
  // fatal line says so, the one fault the sysop can mend at once.
  bool disk_full = false;
};

// The one instance per process.
extern UnitState sf;

// Sets the flags and allocates the page cache and the record buffer. Called
// once, before any file of this unit is opened.
void unit_startup();

// Maps an errno value onto the DOS numbering the report shows (2 not found,
// 3 path not found, 4 too many open files, 5 access denied, 6 bad handle,
// 39 disk full); any other errno is reported as 10000 + errno.
std::uint16_t dos_error_code(int errno_value);

// Returns at once when SFSTATUS is 0, else runs FATALERROR with the file's
// path name (cut to 66 characters) and `recno`.
void CHECKSTATUS(const DATAFILE& file, std::int32_t recno);

// Sets SFSTATUS to `status` (not 0) and runs FATALERROR as CHECKSTATUS
// does, for faults found by a test of the engine's own rather than by a
// file step.
[[noreturn]] void fatal_status(const DATAFILE& file, std::int32_t recno, std::uint16_t status);

[[noreturn]] void FATALERROR(const std::string& filename, std::int32_t recno);

// Writes SEFARO.ERR in the current directory (CR LF lines) as a new file
// renamed over the old one; false when it could not be put in place.
bool WRITEREPORT(const std::string& filename, std::int32_t recno, const std::string& message);

}  // namespace keyed
