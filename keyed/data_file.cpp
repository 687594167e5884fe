#include "keyed/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "base/le_bytes.h"
#include "keyed/file_io.h"
#include "keyed/file_watch.h"
#include "keyed/lock.h"
#include "keyed/status.h"

namespace keyed {
namespace {

std::unique_ptr<unsigned char[]> buffer;

void clear(DATAFILE& f) {
  f.F = OpenFile{};
  f.FIRSTFREE = 0;
  f.NUMBERFREE = 0;
  f.INT1 = 0;
  f.ITEMSIZE = 0;
  f.NUMREC = 0;
  f.written_since_commit = false;
  f.header_seen_valid = false;
  f.pending.stop();
  f.journaled.clear();
  f.known.disable();
}

void test_length(DATAFILE& f, std::uint16_t reclen) {
  if (reclen > MAXDATARECSIZE) {
    sf.SFSTATUS = RECTOOLARGE;
  } else if (reclen < MINDATARECSIZE) {
    sf.SFSTATUS = RECTOOSMALL;
  }
  CHECKSTATUS(f, 0);
}

void WRITEHEADER(DATAFILE& f) {
  unsigned char* b = record_buffer();
  std::memset(b, 0, f.F.reclen);
  base::put_i32(b + 0, f.FIRSTFREE);
  base::put_i32(b + 4, f.NUMBERFREE);
  base::put_i32(b + 8, f.INT1);
  base::put_u16(b + 12, f.ITEMSIZE);
  if (f.header_seen_valid && std::memcmp(b, f.header_seen.data(), FILEHEADERSIZE) == 0) return;
  PUTREC(f, 0, b);
  std::memcpy(f.header_seen.data(), b, FILEHEADERSIZE);
  f.header_seen_valid = true;
}

}  // namespace

namespace {

off_t disk_size(const DATAFILE& f) {
  struct stat st {};
  FileCall call(f.F.fd);
  if (fstat(f.F.fd, &st) != 0) {
    sf.SFSTATUS = dos_error_code(errno);
    CHECKSTATUS(f, 0);
  }
  return st.st_size;
}

// As whole_records, for a file of `size` bytes on disk.
std::int32_t records_of(const DATAFILE& f, off_t size) {
  // Records held beyond its end are records of it too (a step's own
  // additions, a journal's images not yet written to the file).
  auto count = static_cast<std::int32_t>(size / f.F.reclen);
  for (std::size_t i = 0; i < f.pending.count(); ++i) count = std::max(count, f.pending.recno(i) + 1);
  return std::max(count, f.journaled.highest() + 1);
}

}  // namespace

std::int32_t whole_records(const DATAFILE& f) { return records_of(f, disk_size(f)); }

void require_header_on_disk(const DATAFILE& f) {
  if (disk_size(f) < f.F.reclen) fatal_status(f, 0, DAMAGEDFILE);
}

bool allocate_record_buffer() {
  buffer.reset(new (std::nothrow) unsigned char[RECORDBUFFERSIZE]);
  return buffer != nullptr;
}

unsigned char* record_buffer() { return buffer.get(); }

bool open_raw(DATAFILE& f, const std::string& name, std::uint16_t reclen, bool create) {
  clear(f);
  f.F.name = name;
  f.F.reclen = reclen;
  f.F.fd = open_file(name, O_RDWR | (create ? O_CREAT | O_TRUNC : 0));
  if (f.F.fd < 0) {
    sf.SFSTATUS = dos_error_code(errno);
    return false;
  }
  return true;
}

void INITHEADER(DATAFILE& f, std::uint16_t reclen) {
  f.FIRSTFREE = -1;
  f.ITEMSIZE = reclen;
  WRITEHEADER(f);
  CHECKSTATUS(f, 0);
  f.NUMREC = 1;
  sf.OK = true;
}

void READHEADER(DATAFILE& f) {
  unsigned char* b = record_buffer();
  GETREC(f, 0, b);
  f.FIRSTFREE = base::get_i32(b + 0);
  f.NUMBERFREE = base::get_i32(b + 4);
  f.INT1 = base::get_i32(b + 8);
  f.ITEMSIZE = base::get_u16(b + 12);
  // The header may come from this process's copies while the file on disk
  // has lost it (cut short under the nodes): the file is damaged then, and
  // nothing may be written back into it.
  const off_t size = disk_size(f);
  if (size < f.F.reclen) fatal_status(f, 0, DAMAGEDFILE);
  f.NUMREC = records_of(f, size);
  std::memcpy(f.header_seen.data(), b, FILEHEADERSIZE);
  f.header_seen_valid = true;
}

std::int32_t NEWRECNO(DATAFILE& f) {
  if (f.FIRSTFREE == -1) return f.NUMREC++;
  const std::int32_t n = f.FIRSTFREE;
  if (n < 1 || n >= f.NUMREC) {
    sf.SFSTATUS = DAMAGEDFILE;
    CHECKSTATUS(f, n);
  }
  unsigned char* b = record_buffer();
  GETREC(f, n, b);
  f.FIRSTFREE = base::get_i32(b);
  f.NUMBERFREE -= 1;
  return n;
}

void MAKEFILE(DATAFILE& f, const std::string& name, std::uint16_t reclen) {
  sf.SFSTATUS = 0;
  sf.OK = open_raw(f, name, reclen, true);
  if (!sf.OK) {
    sf.SFSTATUS = 0;
    return;
  }
  test_length(f, reclen);
  INITHEADER(f, reclen);
}

void OPENFILE(DATAFILE& f, const std::string& name, std::uint16_t reclen, std::int32_t& size) {
  sf.SFSTATUS = 0;
  sf.OK = open_raw(f, name, reclen, false);
  if (!sf.OK) return;
  test_length(f, reclen);
  size = whole_records(f);
  std::int32_t start = 0;
  LOCKDATABASE(f, start, size);
  READHEADER(f);
  UNLOCKDATABASE(f, start, size);
  if (reclen != f.ITEMSIZE) {
    sf.SFSTATUS = RECSIZEMISMATCH;
    CHECKSTATUS(f, 0);
  }
}

// The header on disk is the last writer's: a process that wrote nothing since
// its last commit must not put back its older copy of the header (another
// node may have moved the free chain or the root since), nor sync for nothing.
void CLOSEFILE(DATAFILE& f) {
  if (f.written_since_commit) WRITEHEADER(f);
  if (::close(f.F.fd) != 0) sf.SFSTATUS = dos_error_code(errno);
  f.F.fd = -1;
  CHECKSTATUS(f, 0);
}

void FLUSHFILE(DATAFILE& f) {
  if (!f.written_since_commit) return;
  WRITEHEADER(f);
  if (!f.pending.gathering()) {
    if (std::uint16_t status = sync_file(f.F.fd)) sf.SFSTATUS = status;
  }
  CHECKSTATUS(f, 0);
  f.written_since_commit = false;
}

void GETREC(DATAFILE& f, std::int32_t n, void* out) {
  if (n < 0) {
    sf.SFSTATUS = SHORTREAD;
    CHECKSTATUS(f, n);
  }
  if (const unsigned char* image = f.pending.find(n)) {
    std::memcpy(out, image, f.F.reclen);
    return;
  }
  if (const unsigned char* image = f.journaled.find(n)) {
    std::memcpy(out, image, f.F.reclen);
    return;
  }
  if (const unsigned char* image = f.known.find(n)) {
    std::memcpy(out, image, f.F.reclen);
    return;
  }
  const off_t at = static_cast<off_t>(n) * f.F.reclen;
  if (std::uint16_t status = read_at(f.F.fd, out, f.F.reclen, at)) sf.SFSTATUS = status;
  CHECKSTATUS(f, n);
  if (sf.SFSTATUS == 0) f.known.put(n, static_cast<const unsigned char*>(out));
}

void PUTREC(DATAFILE& f, std::int32_t n, const void* in) {
  // Records are written only inside the file or right at its end: a number
  // beyond that would leave a hole that no free chain accounts for.
  if (n < 0 || n > f.NUMREC) {
    sf.SFSTATUS = SHORTWRITE;
    CHECKSTATUS(f, n);
  }
  f.written_since_commit = true;
  if (f.pending.gathering()) {
    f.pending.put(n, static_cast<const unsigned char*>(in));
    return;
  }
  const off_t at = static_cast<off_t>(n) * f.F.reclen;
  if (std::uint16_t status = write_at(f.F.fd, in, f.F.reclen, at)) sf.SFSTATUS = status;
  CHECKSTATUS(f, n);
  if (sf.SFSTATUS != 0) return;
  f.known.put(n, static_cast<const unsigned char*>(in));
  if (f.journaled.find(n) != nullptr) f.journaled.put(n, static_cast<const unsigned char*>(in));
}

void ADDREC(DATAFILE& f, std::int32_t& n, const void* in) {
  n = NEWRECNO(f);
  PUTREC(f, n, in);
}

void DELETEREC(DATAFILE& f, std::int32_t n) {
  // The header and records past the end are never put on the chain: either
  // would hand out the header or a hole as a new record later.
  if (n < 1 || n >= f.NUMREC) {
    sf.SFSTATUS = DAMAGEDFILE;
    CHECKSTATUS(f, n);
  }
  unsigned char* b = record_buffer();
  std::memset(b, 0, f.F.reclen);
  base::put_i32(b, f.FIRSTFREE);
  PUTREC(f, n, b);
  f.FIRSTFREE = n;
  f.NUMBERFREE += 1;
}

std::int32_t refresh_file(DATAFILE& f) {
  READHEADER(f);
  return f.NUMREC;
}

}  // namespace keyed
