#pragma once
// Data files: fixed-length records addressed by record number.
//
// On-disk format (little-endian, two's complement): a plain sequence of
// records of ITEMSIZE bytes, record n at byte n * ITEMSIZE, no trailer.
// Record 0 is the header:
//
//   offset 0   4  FIRSTFREE   head of the free chain, -1 = empty
//   offset 4   4  NUMBERFREE  records on the free chain
//   offset 8   4  INT1        0 in a data file; the root page in an index
//   offset 12  2  ITEMSIZE    record length
//   offset 14  .. zeros to the end of the record
//
// NUMREC (records in the file, header included) is not stored: it is the
// file length in whole records. A free record holds the number of the next
// free record in bytes 0..3 (-1 = end) and zeros after it. The file never
// shrinks; freed records are reused, last freed first, before it grows.
//
// Every step passes its outcome through keyed::sf.SFSTATUS to CHECKSTATUS;
// only MAKEFILE and OPENFILE report an ordinary failure, through sf.OK. The
// record operations leave sf.OK as it was.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "keyed/latest_images.h"
#include "keyed/pending_images.h"
#include "keyed/record_cache.h"

namespace keyed {

inline constexpr std::uint16_t FILEHEADERSIZE = 14;
inline constexpr std::uint16_t MINDATARECSIZE = 14;
inline constexpr std::uint16_t MAXDATARECSIZE = 300;

struct OpenFile {
  int fd = -1;
  std::uint16_t reclen = 0;
  std::string name;  // path, at most 79 characters
};

struct DATAFILE {
  OpenFile F;
  std::int32_t FIRSTFREE = 0;
  std::int32_t NUMBERFREE = 0;
  std::int32_t INT1 = 0;
  std::uint16_t ITEMSIZE = 0;
  std::int32_t NUMREC = 0;
  bool written_since_commit = false;
  // The header as this process last read or wrote it: a flush that would
  // write the same bytes again skips the header.
  std::array<unsigned char, FILEHEADERSIZE> header_seen{};
  bool header_seen_valid = false;
  // Gathering during a journaled step (journal.h): record writes wait here
  // for the commit, and FLUSHFILE leaves the sync to it.
  PendingImages pending;
  // Committed images the file itself may not hold yet (journal.h): read in
  // its place.
  LatestImages journaled;
  // Records as last read or written, while the journal vouches for them.
  RecordCache known;

  DATAFILE() = default;
  DATAFILE(const DATAFILE&) = delete;
  DATAFILE& operator=(const DATAFILE&) = delete;
};

void MAKEFILE(DATAFILE& f, const std::string& name, std::uint16_t reclen);
void OPENFILE(DATAFILE& f, const std::string& name, std::uint16_t reclen, std::int32_t& size);
void CLOSEFILE(DATAFILE& f);
void FLUSHFILE(DATAFILE& f);
void GETREC(DATAFILE& f, std::int32_t n, void* buffer);
void PUTREC(DATAFILE& f, std::int32_t n, const void* buffer);
void ADDREC(DATAFILE& f, std::int32_t& n, const void* buffer);
void DELETEREC(DATAFILE& f, std::int32_t n);

// REQUIRES: the caller holds the file's lock. Re-reads the header and the
// record count that other processes may have changed since this process
// last looked. Returns the record count (the file's size in records).
std::int32_t refresh_file(DATAFILE& f);

// The file's length in whole records, as the system reports it now; needs
// no lock (lock lengths are read this way outside the locked span).
std::int32_t whole_records(const DATAFILE& f);

// Ends the program (DAMAGEDFILE) when the file on disk no longer holds its
// header record: images written back into it would make a file without one.
void require_header_on_disk(const DATAFILE& f);

// The one record buffer of the process, shared by all open files (data
// records and index pages); allocated at unit start-up.
inline constexpr std::size_t RECORDBUFFERSIZE = 1238;
bool allocate_record_buffer();
unsigned char* record_buffer();

// Shared with the index files, which are data files of pages.
// Clears the whole DATAFILE, then opens (existing) or creates (emptying) the
// file; false on failure with SFSTATUS holding the code.
bool open_raw(DATAFILE& f, const std::string& name, std::uint16_t reclen, bool create);
void INITHEADER(DATAFILE& f, std::uint16_t reclen);
void READHEADER(DATAFILE& f);
std::int32_t NEWRECNO(DATAFILE& f);

}  // namespace keyed
