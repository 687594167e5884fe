#include "keyed/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "base/crc32.h"
#include "base/entropy.h"
#include "base/le_bytes.h"
#include "keyed/file_io.h"
#include "keyed/status.h"

namespace keyed {
namespace {

constexpr unsigned char MAGIC[8] = {'T', 'O', 'L', 'V', 'J', 'N', 'L', '2'};
constexpr unsigned char COMMITTED[8] = {'C', 'O', 'M', 'M', 'I', 'T', 'T', 'D'};
constexpr std::uint32_t HEADER = 20;
constexpr std::size_t ENTRYHEAD = 16;
constexpr std::size_t TRAILER = 12;
constexpr std::size_t IMAGEHEAD = 5;
// Far above any step's writes (an index rebuilt whole is below 1 MiB): a
// length beyond it is a torn entry, not one to read.
constexpr std::uint32_t LARGEST = 64u << 20;

[[noreturn]] void journal_fatal(const JOURNAL& j, std::uint16_t status) {
  sf.SFSTATUS = status;
  FATALERROR(j.name.substr(0, 66), 0);
}

void check(const JOURNAL& j, std::uint16_t status) {
  if (status != 0) journal_fatal(j, status);
}

DATAFILE& file_of(const JOURNAL& j, unsigned char tag) { return tag == 0 ? *j.data : *j.index; }

void write_header(const JOURNAL& j) {
  unsigned char header[HEADER];
  std::memcpy(header, MAGIC, sizeof MAGIC);
  base::put_u32(header + 8, j.generation);
  base::put_u32(header + 12, j.committed_end);
  base::put_u32(header + 16, j.applied_end);
  check(j, write_at(j.fd, header, HEADER, 0));
}

// The header on disk into j; false when there is none (an empty journal).
bool read_header(JOURNAL& j) {
  unsigned char header[HEADER] = {};
  std::size_t got = 0;
  check(j, read_prefix(j.fd, header, HEADER, 0, got));
  j.generation = base::get_u32(header + 8);
  j.committed_end = base::get_u32(header + 12);
  j.applied_end = base::get_u32(header + 16);
  const bool valid = got == HEADER && std::memcmp(header, MAGIC, sizeof MAGIC) == 0 &&
                     j.committed_end >= HEADER && j.applied_end >= HEADER &&
                     j.applied_end <= j.committed_end;
  if (!valid) {
    // A journal made anew must not repeat a state a process saw in the one
    // it replaces (see begin_step).
    j.generation = base::random_below(0xFFFFFFFFu);
    j.committed_end = j.applied_end = HEADER;
  }
  return valid;
}

// A new generation with no entries, synced before any entry of it is
// written over the old ones. The file is first grown to the checkpoint
// length: a commit that only overwrites blocks syncs no file-system
// metadata with them.
void start_generation(JOURNAL& j) {
  struct stat st {};
  if (::fstat(j.fd, &st) != 0) check(j, dos_error_code(errno));
  if (st.st_size < static_cast<off_t>(CHECKPOINT_AT)) {
    const std::vector<unsigned char> zeros(CHECKPOINT_AT - static_cast<std::size_t>(st.st_size));
    check(j, write_at(j.fd, zeros.data(), zeros.size(), st.st_size));
  }
  ++j.generation;
  j.committed_end = j.applied_end = HEADER;
  write_header(j);
  check(j, sync_file(j.fd));
}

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

// The entry of what the two files gathered, in j.image.
void compose(JOURNAL& j) {
  j.image.assign(ENTRYHEAD, 0);
  base::put_u32(j.image.data(), j.generation);
  const std::size_t count = j.data->pending.count() + j.index->pending.count();
  base::put_u32(j.image.data() + 8, static_cast<std::uint32_t>(count));
  base::put_u16(j.image.data() + 12, j.data->F.reclen);
  base::put_u16(j.image.data() + 14, j.index->F.reclen);
  append_images(j, 0);
  append_images(j, 1);
  const std::size_t body = j.image.size();
  base::put_u32(j.image.data() + 4, static_cast<std::uint32_t>(body + TRAILER));
  j.image.resize(body + TRAILER);
  base::put_u32(j.image.data() + body, base::crc32(j.image.data(), body));
  std::memcpy(j.image.data() + body + 4, COMMITTED, sizeof COMMITTED);
}

// The length of the whole entry at `p` (`room` bytes up to the committed
// end), or 0 when it is not whole.
std::uint32_t whole_entry(const JOURNAL& j, const unsigned char* p, std::size_t room) {
  if (room < ENTRYHEAD + TRAILER || base::get_u32(p) != j.generation) return 0;
  const std::uint32_t length = base::get_u32(p + 4);
  if (length < ENTRYHEAD + TRAILER || length > room) return 0;
  const std::size_t body = length - TRAILER;
  if (std::memcmp(p + body + 4, COMMITTED, sizeof COMMITTED) != 0 ||
      base::get_u32(p + body) != base::crc32(p, body)) {
    return 0;
  }
  return length;
}

// One record's image in an entry.
struct Image {
  unsigned char tag;  // 0 = the data file, 1 = the index
  std::int32_t recno;
  const unsigned char* bytes;
};

// The images of the whole entry at `p`, in its order. An entry that does
// not fit its two files was made for others: a fatal error before anything
// of it is written.
// Without `index_too` only the data file's images are wanted (the index is
// missing, or about to be rebuilt): the index's are stepped over by the
// entry's own page length, whatever the index file's.
void images_of(const JOURNAL& j, const unsigned char* p, std::size_t length, std::vector<Image>& out,
               bool index_too = true) {
  const std::size_t body = length - TRAILER;
  const auto count = base::get_u32(p + 8);
  const std::uint16_t reclen[2] = {base::get_u16(p + 12), base::get_u16(p + 14)};
  if (reclen[0] != j.data->F.reclen || (index_too && reclen[1] != j.index->F.reclen)) {
    journal_fatal(j, DAMAGEDFILE);
  }
  std::size_t at = ENTRYHEAD;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (at + IMAGEHEAD > body || p[at] > 1 || base::get_i32(p + at + 1) < 0) journal_fatal(j, DAMAGEDFILE);
    if (p[at] == 0 || index_too) out.push_back(Image{p[at], base::get_i32(p + at + 1), p + at + IMAGEHEAD});
    at += IMAGEHEAD + reclen[p[at]];
  }
  if (at != body) journal_fatal(j, DAMAGEDFILE);
}

// The whole entries from `from` on, read into j.image, their images (see
// images_of) appended to `images`; returns their length in bytes.
std::size_t read_entries(JOURNAL& j, std::uint32_t from, bool index_too, std::vector<Image>& images) {
  const std::size_t wanted = j.committed_end - from;
  if (wanted > LARGEST) return 0;
  // A damaged header may name an end far past the file's: the buffer grows
  // only while the file still fills it.
  j.image.resize(std::min<std::size_t>(wanted, CHECKPOINT_AT));
  std::size_t got = 0;
  for (;;) {
    std::size_t more = 0;
    check(j, read_prefix(j.fd, j.image.data() + got, j.image.size() - got, from + got, more));
    got += more;
    if (got < j.image.size() || got == wanted) break;
    j.image.resize(std::min(wanted, 2 * got));
  }
  std::size_t whole = 0;
  while (whole < got) {
    const std::uint32_t length = whole_entry(j, j.image.data() + whole, got - whole);
    if (length == 0) break;
    images_of(j, j.image.data() + whole, length, images, index_too);
    whole += length;
  }
  return whole;
}

void write_images(const JOURNAL& j, const std::vector<Image>& images) {
  for (const Image& image : images) {
    DATAFILE& f = file_of(j, image.tag);
    const off_t offset = static_cast<off_t>(image.recno) * f.F.reclen;
    if (std::uint16_t status = write_at(f.F.fd, image.bytes, f.F.reclen, offset)) {
      sf.SFSTATUS = status;
      CHECKSTATUS(f, image.recno);
    }
  }
}

// Each record's latest image among `images` (in entry order), once. A
// replay writes nothing but latest images, so one cut short by a kill
// leaves no record older than it was, and the next replay ends it.
std::vector<Image> latest_only(const std::vector<Image>& images) {
  std::map<std::pair<unsigned char, std::int32_t>, const unsigned char*> latest;
  for (const Image& image : images) latest[{image.tag, image.recno}] = image.bytes;
  std::vector<Image> out;
  out.reserve(latest.size());
  for (const auto& [key, bytes] : latest) out.push_back(Image{key.first, key.second, bytes});
  return out;
}

// Every commit moves the committed end (a checkpoint: the generation), so
// while the state stands no other process has changed the two files.
std::uint64_t state_of(const JOURNAL& j) {
  return static_cast<std::uint64_t>(j.generation) << 32 | j.committed_end;
}

void forget_journaled(const JOURNAL& j) {
  j.data->journaled.clear();
  j.index->journaled.clear();
}

// What this process knows beyond the files, forgotten: the next lock reads
// every entry the files may lack again.
void forget_all(JOURNAL& j) {
  forget_journaled(j);
  j.data->known.clear();
  j.seen_state = 0;
}

void sync_data_files(const JOURNAL& j) {
  for (DATAFILE* f : {j.data, j.index}) {
    if (std::uint16_t status = sync_file(f->F.fd)) sf.SFSTATUS = status;
    CHECKSTATUS(*f, 0);
  }
}

// The committed images `f` does not hold yet written to it, each run of
// consecutive records in one write.
void write_journaled(DATAFILE& f) {
  const std::size_t reclen = f.F.reclen;
  std::vector<unsigned char> run;
  std::int32_t first = 0;
  const auto write_run = [&] {
    if (run.empty()) return;
    if (std::uint16_t status = write_at(f.F.fd, run.data(), run.size(), static_cast<off_t>(first) * reclen)) {
      sf.SFSTATUS = status;
      CHECKSTATUS(f, first);
    }
    run.clear();
  };
  f.journaled.for_each([&](std::int32_t n, const unsigned char* image) {
    if (run.empty() || n != first + static_cast<std::int32_t>(run.size() / reclen)) {
      write_run();
      first = n;
    }
    run.insert(run.end(), image, image + reclen);
  });
  write_run();
}

// Every entry reaches the files, and their disk, before the journal starts
// over without them.
void checkpoint(JOURNAL& j) {
  write_journaled(*j.data);
  write_journaled(*j.index);
  sync_data_files(j);
  start_generation(j);
  forget_journaled(j);
}

// Every whole entry of the generation written to the files, a torn last one
// dropped (a power cut during its sync), for a process's first lock: after
// a power cut the files may lack any entry since the last checkpoint. With
// `index_too` false only the data file's images are written.
JournalFound replay_into_files(JOURNAL& j, bool index_too) {
  if (!read_header(j)) start_generation(j);
  j.replay_all = false;
  forget_all(j);
  if (j.committed_end == HEADER) return JournalFound::none;
  std::vector<Image> images;
  const std::size_t whole = read_entries(j, HEADER, index_too, images);
  write_images(j, latest_only(images));
  const bool torn = HEADER + whole < j.committed_end;
  if (!torn && j.applied_end == j.committed_end) return JournalFound::none;
  j.committed_end = j.applied_end = static_cast<std::uint32_t>(HEADER + whole);
  write_header(j);
  return torn ? JournalFound::torn : JournalFound::committed;
}

// A committed image kept where this process's reads find it before the file.
void keep(const JOURNAL& j, const Image& image) {
  file_of(j, image.tag).journaled.put(image.recno, image.bytes);
  if (image.tag == 0) j.data->known.put(image.recno, image.bytes);
}

struct CaughtUp {
  JournalFound found;
  bool views_current;  // the headers, record counts and cached pages read before still hold
};

// REQUIRES: the data file's lock. The entries committed since this
// process's last step read into the files' journaled images (a first lock
// or a new generation: every entry the files may lack). The views stay
// current when those entries wrote data records other than the header
// only; the record count then follows the records they added.
CaughtUp catch_up(JOURNAL& j) {
  if (j.replay_all) return {replay_into_files(j, true), false};
  if (!read_header(j)) {
    start_generation(j);
    forget_all(j);
    return {JournalFound::none, false};
  }
  const auto seen_generation = static_cast<std::uint32_t>(j.seen_state >> 32);
  const auto seen_end = static_cast<std::uint32_t>(j.seen_state);
  bool views_current = j.seen_state != 0 && seen_generation == j.generation && seen_end >= HEADER &&
                       seen_end <= j.committed_end;
  if (!views_current) forget_all(j);
  // The files hold every entry before the applied end.
  const std::uint32_t from = views_current ? seen_end : j.applied_end;
  if (from >= j.committed_end) return {JournalFound::none, views_current};
  std::vector<Image> images;
  const std::size_t whole = read_entries(j, from, true, images);
  JournalFound found = JournalFound::none;
  if (from + whole < j.committed_end) {
    // Only a host that lost its power during a commit's sync leaves this
    // while other processes go on.
    j.committed_end = static_cast<std::uint32_t>(from + whole);
    j.applied_end = std::min(j.applied_end, j.committed_end);
    write_header(j);
    found = JournalFound::torn;
    views_current = false;
  }
  std::int32_t records = j.data->NUMREC;
  for (const Image& image : images) {
    keep(j, image);
    if (image.tag != 0 || image.recno == 0) views_current = false;
    if (image.tag == 0) records = std::max(records, image.recno + 1);
  }
  if (views_current) j.data->NUMREC = records;
  return {found, views_current};
}

}  // namespace

bool open_journal(JOURNAL& j, const std::string& name, DATAFILE& data, DATAFILE& index) {
  j.name = name;
  j.data = &data;
  j.index = &index;
  j.replay_all = true;
  j.seen_state = 0;  // views read before the first lock are never current
  j.fd = open_file(name, O_RDWR | O_CREAT);
  if (j.fd < 0) {
    sf.SFSTATUS = dos_error_code(errno);
    return false;
  }
  data.journaled.reset(data.F.reclen);
  index.journaled.reset(index.F.reclen);
  data.known.enable(data.F.reclen);
  return true;
}

bool open_journal_to_read(JOURNAL& j, const std::string& name, DATAFILE& data, DATAFILE& index) {
  j.name = name;
  j.data = &data;
  j.index = &index;
  j.replay_all = true;
  j.seen_state = 0;
  j.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (j.fd >= 0) return true;
  sf.SFSTATUS = dos_error_code(errno);
  return false;
}

void close_journal(JOURNAL& j) {
  if (j.fd >= 0) ::close(j.fd);
  j.fd = -1;
  if (j.data == nullptr) return;
  forget_journaled(j);
  j.data->known.disable();
}

void clear_journal(JOURNAL& j) {
  read_header(j);
  start_generation(j);
  j.replay_all = false;
  forget_all(j);
}

JournalFound recover_journal(JOURNAL& j) { return catch_up(j).found; }

void checkpoint_journal(JOURNAL& j) {
  catch_up(j);
  if (j.committed_end > HEADER) checkpoint(j);
  j.seen_state = state_of(j);
}

JournalFound recover_journal_for_rebuild(JOURNAL& j) {
  const JournalFound found = replay_into_files(j, false);
  if (std::uint16_t status = sync_file(j.data->F.fd)) sf.SFSTATUS = status;
  CHECKSTATUS(*j.data, 0);
  start_generation(j);
  return found;
}

JournalFound preview_journal(JOURNAL& j, bool index_too) {
  // The look gathers every entry of the generation: what this process kept
  // from earlier steps may be older.
  forget_all(j);
  if (!read_header(j)) return JournalFound::none;
  std::vector<Image> images;
  const std::size_t whole = read_entries(j, HEADER, index_too, images);
  j.data->pending.start(j.data->F.reclen);
  if (index_too) j.index->pending.start(j.index->F.reclen);
  for (const Image& image : latest_only(images)) file_of(j, image.tag).pending.put(image.recno, image.bytes);
  if (HEADER + whole < j.committed_end) return JournalFound::torn;
  return HEADER + whole > j.applied_end ? JournalFound::committed : JournalFound::none;
}

std::uint64_t peek_journal_state(const JOURNAL& j) {
  constexpr std::size_t kGeneration = 8;
  constexpr std::size_t kCommittedEnd = 12;
  unsigned char fields[kCommittedEnd + 4 - kGeneration] = {};
  std::size_t got = 0;
  if (j.fd < 0 || read_prefix(j.fd, fields, sizeof fields, kGeneration, got) != 0 ||
      got != sizeof fields) {
    return 0;
  }
  return static_cast<std::uint64_t>(base::get_u32(fields)) << 32 |
         base::get_u32(fields + (kCommittedEnd - kGeneration));
}

bool begin_step(JOURNAL& j) {
  const CaughtUp caught_up = catch_up(j);
  j.seen_state = state_of(j);
  j.data->pending.start(j.data->F.reclen);
  j.index->pending.start(j.index->F.reclen);
  return !caught_up.views_current;
}

void commit_step(JOURNAL& j) {
  if (j.data->pending.count() == 0 && j.index->pending.count() == 0) return;
  compose(j);
  if (j.committed_end > HEADER && j.committed_end + j.image.size() > CHECKPOINT_AT) {
    checkpoint(j);
    compose(j);
  }
  check(j, write_at(j.fd, j.image.data(), j.image.size(), j.committed_end));
  j.committed_end += static_cast<std::uint32_t>(j.image.size());
  write_header(j);
  check(j, sync_file(j.fd));
  std::vector<Image> images;
  images_of(j, j.image.data(), j.image.size(), images);
  for (const Image& image : images) keep(j, image);
  j.seen_state = state_of(j);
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
