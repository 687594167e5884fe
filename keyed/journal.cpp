#include "keyed/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "base/le_bytes.h"
#include "keyed/file_io.h"
#include "keyed/status.h"

namespace keyed {
namespace {

constexpr unsigned char MAGIC[8] = {'T', 'O', 'L', 'V', 'J', 'N', 'L', '1'};
constexpr unsigned char COMMITTED[8] = {'C', 'O', 'M', 'M', 'I', 'T', 'T', 'D'};
constexpr std::size_t HEADER = 20;
constexpr std::size_t TRAILER = 12;
constexpr std::size_t IMAGEHEAD = 5;
// Far above any step's writes (an index rebuilt whole is below 1 MiB): a
// length beyond it is a torn header, not a journal to read.
constexpr std::size_t LARGEST = 64u << 20;

constexpr std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::uint32_t crc32(const unsigned char* p, std::size_t n) {
  static constexpr std::array<std::uint32_t, 256> table = crc_table();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

[[noreturn]] void journal_fatal(const JOURNAL& j, std::uint16_t status) {
  sf.SFSTATUS = status;
  FATALERROR(j.name.substr(0, 66), 0);
}

void check(const JOURNAL& j, std::uint16_t status) {
  if (status != 0) journal_fatal(j, status);
}

DATAFILE& file_of(const JOURNAL& j, unsigned char tag) { return tag == 0 ? *j.data : *j.index; }

void append_images(JOURNAL& j, unsigned char tag) {
  const PendingImages& pending = file_of(j, tag).pending;
  const std::size_t reclen = file_of(j, tag).F.reclen;
  for (std::size_t i = 0; i < pending.count(); ++i) {
    const std::size_t at = j.image.size();
    j.image.resize(at + IMAGEHEAD + reclen);
    j.image[at] = tag;
    base::put_i32(j.image.data() + at + 1, pending.recno(i));
    std::memcpy(j.image.data() + at + IMAGEHEAD, pending.image(i), reclen);
  }
}

// The complete journal of what the two files gathered, in j.image.
void compose(JOURNAL& j) {
  j.image.assign(HEADER, 0);
  std::memcpy(j.image.data(), MAGIC, sizeof MAGIC);
  const std::size_t count = j.data->pending.count() + j.index->pending.count();
  base::put_u32(j.image.data() + 12, static_cast<std::uint32_t>(count));
  base::put_u16(j.image.data() + 16, j.data->F.reclen);
  base::put_u16(j.image.data() + 18, j.index->F.reclen);
  append_images(j, 0);
  append_images(j, 1);
  const std::size_t body = j.image.size();
  base::put_u32(j.image.data() + 8, static_cast<std::uint32_t>(body + TRAILER));
  j.image.resize(body + TRAILER);
  base::put_u32(j.image.data() + body, crc32(j.image.data(), body));
  std::memcpy(j.image.data() + body + 4, COMMITTED, sizeof COMMITTED);
}

// Reads the journal on disk into j.image and says whether it is complete.
JournalFound read_journal(JOURNAL& j) {
  unsigned char header[HEADER] = {};
  std::size_t got = 0;
  check(j, read_prefix(j.fd, header, HEADER, 0, got));
  if (got < sizeof MAGIC || std::memcmp(header, MAGIC, sizeof MAGIC) != 0) return JournalFound::none;
  struct stat st {};
  if (::fstat(j.fd, &st) != 0) check(j, dos_error_code(errno));
  const auto size = static_cast<std::uint64_t>(st.st_size);
  const std::uint32_t length = base::get_u32(header + 8);
  if (size < HEADER || length < HEADER + TRAILER || length > LARGEST || length > size)
    return JournalFound::torn;
  j.image.resize(length);
  check(j, read_at(j.fd, j.image.data(), length, 0));
  const std::size_t body = length - TRAILER;
  if (std::memcmp(j.image.data() + body + 4, COMMITTED, sizeof COMMITTED) != 0 ||
      base::get_u32(j.image.data() + body) != crc32(j.image.data(), body)) {
    return JournalFound::torn;
  }
  return JournalFound::committed;
}

// Writes every image of the complete journal in j.image to its file and
// syncs the files written. A journal that does not fit its two files was
// made for others: nothing of it is written.
void apply(JOURNAL& j) {
  const unsigned char* p = j.image.data();
  const std::size_t body = j.image.size() - TRAILER;
  const auto count = base::get_u32(p + 12);
  bool fits = base::get_u16(p + 16) == j.data->F.reclen && base::get_u16(p + 18) == j.index->F.reclen;
  std::size_t at = HEADER;
  for (std::uint32_t i = 0; fits && i < count; ++i) {
    fits = at + IMAGEHEAD <= body && p[at] <= 1 && base::get_i32(p + at + 1) >= 0;
    if (fits) at += IMAGEHEAD + file_of(j, p[at]).F.reclen;
  }
  if (!fits || at != body) journal_fatal(j, DAMAGEDFILE);

  bool written[2] = {false, false};
  for (at = HEADER; at < body;) {
    DATAFILE& f = file_of(j, p[at]);
    const std::int32_t recno = base::get_i32(p + at + 1);
    const off_t offset = static_cast<off_t>(recno) * f.F.reclen;
    if (std::uint16_t status = write_at(f.F.fd, p + at + IMAGEHEAD, f.F.reclen, offset)) {
      sf.SFSTATUS = status;
      CHECKSTATUS(f, recno);
    }
    written[p[at]] = true;
    at += IMAGEHEAD + f.F.reclen;
  }
  for (unsigned char tag : {0, 1}) {
    if (!written[tag]) continue;
    DATAFILE& f = file_of(j, tag);
    if (std::uint16_t status = sync_file(f.F.fd)) sf.SFSTATUS = status;
    CHECKSTATUS(f, 0);
  }
}

}  // namespace

bool open_journal(JOURNAL& j, const std::string& name, DATAFILE& data, DATAFILE& index) {
  j.name = name;
  j.data = &data;
  j.index = &index;
  j.fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (j.fd >= 0) return true;
  sf.SFSTATUS = dos_error_code(errno);
  return false;
}

void close_journal(JOURNAL& j) {
  if (j.fd >= 0) ::close(j.fd);
  j.fd = -1;
}

void clear_journal(JOURNAL& j) {
  static constexpr unsigned char zeros[sizeof MAGIC] = {};
  check(j, write_at(j.fd, zeros, sizeof zeros, 0));
}

JournalFound recover_journal(JOURNAL& j) {
  const JournalFound found = read_journal(j);
  if (found == JournalFound::committed) apply(j);
  if (found != JournalFound::none) clear_journal(j);
  return found;
}

void begin_step(JOURNAL& j) {
  recover_journal(j);
  j.data->pending.start(j.data->F.reclen);
  j.index->pending.start(j.index->F.reclen);
}

void commit_step(JOURNAL& j) {
  if (j.data->pending.count() == 0 && j.index->pending.count() == 0) return;
  compose(j);
  check(j, write_at(j.fd, j.image.data(), j.image.size(), 0));
  check(j, sync_file(j.fd));
  apply(j);
  clear_journal(j);
  j.data->pending.clear();
  j.index->pending.clear();
}

void end_step(JOURNAL& j) {
  commit_step(j);
  abandon_step(j);
}

void abandon_step(JOURNAL& j) {
  j.data->pending.stop();
  j.index->pending.stop();
}

}  // namespace keyed
