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

constexpr unsigned char MAGIC[8] = {'T', 'O', 'L', 'V', 'J', 'N', 'L', '3'};
constexpr unsigned char COMMITTED[8] = {'C', 'O', 'M', 'M', 'I', 'T', 'T', 'D'};
constexpr unsigned char END_MARK[8] = {'J', 'N', 'L', 'E', 'N', 'D', 'S', '.'};
constexpr std::uint32_t HEADER = 16;
constexpr std::size_t ENTRYHEAD = 16;
constexpr std::size_t TRAILER = 12;
constexpr std::size_t IMAGEHEAD = 5;
constexpr std::size_t END = 24;
// Far above any step's writes (an index rebuilt whole is below 1 MiB): a
// length beyond it is a torn entry, not one to read.
constexpr std::uint32_t LARGEST = 64u << 20;
// A step's first read from where its last step ended: the end mark alone
// when nobody else committed, a few entries when others did.
constexpr std::size_t FIRST_READ = 4096;

[[noreturn]] void journal_fatal(const JOURNAL& j, std::uint16_t status) {
  sf.SFSTATUS = status;
  FATALERROR(j.name.substr(0, 66), 0);
}

void check(const JOURNAL& j, std::uint16_t status) {
  if (status != 0) journal_fatal(j, status);
}

DATAFILE& file_of(const JOURNAL& j, unsigned char tag) { return tag == 0 ? *j.data : *j.index; }

void put_header(const JOURNAL& j, unsigned char* out) {
  std::memcpy(out, MAGIC, sizeof MAGIC);
  base::put_u32(out + 8, j.generation);
  base::put_u32(out + 12, j.applied_end);
}

void write_header(const JOURNAL& j) {
  unsigned char header[HEADER];
  put_header(j, header);
  check(j, write_at(j.fd, header, HEADER, 0));
}

// The end mark of j's generation at `at`, in `out`.
void put_end(const JOURNAL& j, std::uint32_t at, bool closed, unsigned char* out) {
  std::memcpy(out, END_MARK, sizeof END_MARK);
  base::put_u32(out + 8, j.generation);
  base::put_u32(out + 12, at);
  base::put_u32(out + 16, closed ? 1 : 0);
  base::put_u32(out + 20, base::crc32(out, 20));
}

enum class Mark { none, open, closed };

// What stands at `at` (`room` bytes of it at `p`): the end mark of
// `generation` there, open or closed, or none.
Mark mark_at(std::uint32_t generation, const unsigned char* p, std::size_t room, std::uint32_t at) {
  if (room < END || std::memcmp(p, END_MARK, sizeof END_MARK) != 0 || base::get_u32(p + 8) != generation ||
      base::get_u32(p + 12) != at || base::get_u32(p + 16) > 1 || base::get_u32(p + 20) != base::crc32(p, 20)) {
    return Mark::none;
  }
  return base::get_u32(p + 16) == 0 ? Mark::open : Mark::closed;
}

// The header on disk into j; false when there is none (an empty journal).
bool read_header(JOURNAL& j) {
  unsigned char header[HEADER] = {};
  std::size_t got = 0;
  check(j, read_prefix(j.fd, header, HEADER, 0, got));
  j.generation = base::get_u32(header + 8);
  j.applied_end = base::get_u32(header + 12);
  const bool valid = got == HEADER && std::memcmp(header, MAGIC, sizeof MAGIC) == 0 && j.applied_end >= HEADER;
  if (!valid) {
    // A journal made anew must not repeat a generation a process saw in the
    // one it replaces (see begin_step).
    j.generation = base::random_below(0xFFFFFFFFu);
    j.applied_end = HEADER;
  }
  j.committed_end = j.applied_end;
  return valid;
}

// The journal's bytes from `from` to the end of the file.
std::vector<unsigned char> read_rest(const JOURNAL& j, std::uint32_t from) {
  struct stat st {};
  if (::fstat(j.fd, &st) != 0) check(j, dos_error_code(errno));
  std::vector<unsigned char> bytes(st.st_size > from ? static_cast<std::size_t>(st.st_size - from) : 0);
  std::size_t got = 0;
  check(j, read_prefix(j.fd, bytes.data(), bytes.size(), from, got));
  bytes.resize(got);
  return bytes;
}

// A header that cannot be read stands for an empty journal only where
// nothing was ever written: an empty file, or zeros (a first generation's
// start cut off by a power cut before its sync). Anything else held
// entries, and starting it over would lose every commit since the last
// checkpoint without a word: a fatal DAMAGEDFILE.
bool entries_behind_lost_header(const JOURNAL& j) {
  const std::vector<unsigned char> bytes = read_rest(j, 0);
  return std::any_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b != 0; });
}

void require_no_entries_lost(const JOURNAL& j) {
  if (entries_behind_lost_header(j)) journal_fatal(j, DAMAGEDFILE);
}

// A new generation with no entries: its header and open end mark, synced
// before any entry of it is written over the old ones. `close_old`: the end
// of the old generation is known (j.committed_end) and closed first, so
// that a process whose last step ended there learns of the new one. The
// file is first grown to the checkpoint length: a commit that only
// overwrites blocks syncs no file-system metadata with them.
void start_generation(JOURNAL& j, bool close_old) {
  struct stat st {};
  if (::fstat(j.fd, &st) != 0) check(j, dos_error_code(errno));
  if (st.st_size < static_cast<off_t>(CHECKPOINT_AT)) {
    const std::vector<unsigned char> zeros(CHECKPOINT_AT - static_cast<std::size_t>(st.st_size));
    check(j, write_at(j.fd, zeros.data(), zeros.size(), st.st_size));
  }
  if (close_old && j.committed_end > HEADER) {
    unsigned char closed[END];
    put_end(j, j.committed_end, true, closed);
    check(j, write_at(j.fd, closed, END, j.committed_end));
  }
  ++j.generation;
  j.committed_end = j.applied_end = HEADER;
  unsigned char start[HEADER + END];
  put_header(j, start);
  put_end(j, HEADER, false, start + HEADER);
  check(j, write_at(j.fd, start, sizeof start, 0));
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

// The entry of what the two files gathered, followed by the open end mark
// after it, in j.image: a commit's one write at the committed end.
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
  j.image.resize(body + TRAILER + END);
  put_end(j, static_cast<std::uint32_t>(j.committed_end + body + TRAILER), false, j.image.data() + body + TRAILER);
}

// The length of the whole entry at `p` (`room` bytes of it), or 0 when it is
// not whole.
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

// Where the whole entries of j's generation stop at `stop` on bytes that
// are neither an entry nor an end mark, the bytes are a torn last entry (a
// commit's write cut off by a kill or a power cut: nothing was committed
// after it) or damage. A generation's start made the file CHECKPOINT_AT
// long and synced it before its first entry, so a shorter file was cut;
// and a whole entry of the generation past the stop was committed after
// bytes now lost. Damage is a fatal DAMAGEDFILE: carrying on from the stop
// would drop those commits without a word.
bool damaged_at(const JOURNAL& j, std::uint32_t stop) {
  const std::vector<unsigned char> rest = read_rest(j, 0);
  if (rest.size() < CHECKPOINT_AT) return true;
  for (std::size_t at = std::size_t{stop} + 1; at + ENTRYHEAD + TRAILER <= rest.size(); ++at) {
    if (base::get_u32(rest.data() + at) == j.generation && whole_entry(j, rest.data() + at, rest.size() - at) != 0) {
      return true;
    }
  }
  return false;
}

void require_torn_at(const JOURNAL& j, std::uint32_t stop) {
  if (damaged_at(j, stop)) journal_fatal(j, DAMAGEDFILE);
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

// How far the whole entries of j's generation run from `from`, and what
// stands where they end.
struct Walk {
  std::size_t whole;  // bytes of whole entries
  Mark end;           // none: bytes that are neither an entry nor an end mark
};

// The bytes the thing at `p` (`room` of them read) claims: an end mark's, an
// entry's with the end mark after it; 0 when it can be neither.
std::size_t claimed(const JOURNAL& j, const unsigned char* p, std::size_t room) {
  if (room < ENTRYHEAD) return ENTRYHEAD + TRAILER + END;
  if (std::memcmp(p, END_MARK, sizeof END_MARK) == 0) return END;
  if (base::get_u32(p) != j.generation) return 0;
  return std::size_t{base::get_u32(p + 4)} + END;
}

// Reads from `from` into j.image, the buffer growing only while the file
// fills it (a damaged length may claim far more than the file holds), until
// the whole entries there end.
Walk walk_entries(JOURNAL& j, std::uint32_t from) {
  j.image.resize(FIRST_READ);
  std::size_t got = 0;
  std::size_t whole = 0;
  for (;;) {
    std::size_t more = 0;
    check(j, read_prefix(j.fd, j.image.data() + got, j.image.size() - got, from + got, more));
    got += more;
    for (;;) {
      const unsigned char* p = j.image.data() + whole;
      const Mark mark = mark_at(j.generation, p, got - whole, static_cast<std::uint32_t>(from + whole));
      if (mark != Mark::none) return {whole, mark};
      const std::uint32_t length = whole_entry(j, p, got - whole);
      if (length == 0) break;
      whole += length;
    }
    const std::size_t wanted = claimed(j, j.image.data() + whole, got - whole);
    if (got < j.image.size() || wanted <= got - whole || whole + wanted > LARGEST) return {whole, Mark::none};
    j.image.resize(std::max(2 * j.image.size(), whole + wanted));
  }
}

// The images (see images_of) of the `whole` bytes of whole entries at the
// start of j.image, appended to `images`.
void images_walked(const JOURNAL& j, std::size_t whole, bool index_too, std::vector<Image>& images) {
  for (std::size_t at = 0; at < whole;) {
    const std::uint32_t length = base::get_u32(j.image.data() + at + 4);
    images_of(j, j.image.data() + at, length, images, index_too);
    at += length;
  }
}

void write_images(const JOURNAL& j, const std::vector<Image>& images) {
  require_header_on_disk(*j.data);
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

// Where this process's knowledge of the journal ends: every commit moves
// the committed end, a checkpoint the generation.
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

void sync_data_files(const JOURNAL& j, bool index_too = true) {
  for (DATAFILE* f : {j.data, j.index}) {
    if (f == j.index && !index_too) break;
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
  require_header_on_disk(*j.data);
  write_journaled(*j.data);
  write_journaled(*j.index);
  sync_data_files(j);
  start_generation(j, true);
  forget_journaled(j);
}

// Every whole entry of the generation written to the files, for a process's
// first lock: after a power cut the files may lack any entry since the last
// checkpoint. Where the entries end in neither an open end mark nor a closed
// one (a power cut during a commit's sync), the rest is torn and dropped:
// the journal starts over once the files hold the whole ones, so no later
// commit is ever read as following bytes left from before. So does a
// checkpoint that was cut short after closing its generation. With
// `index_too` false only the data file's images are written.
JournalFound replay_into_files(JOURNAL& j, bool index_too) {
  const bool valid = read_header(j);
  j.replay_all = false;
  forget_all(j);
  if (!valid) {
    require_no_entries_lost(j);
    start_generation(j, false);
    return JournalFound::none;
  }
  const Walk walk = walk_entries(j, HEADER);
  if (walk.end == Mark::none) require_torn_at(j, static_cast<std::uint32_t>(HEADER + walk.whole));
  std::vector<Image> images;
  images_walked(j, walk.whole, index_too, images);
  write_images(j, latest_only(images));
  j.committed_end = static_cast<std::uint32_t>(HEADER + walk.whole);
  if (walk.end != Mark::open) {
    sync_data_files(j, index_too);
    start_generation(j, true);
    return walk.end == Mark::none ? JournalFound::torn : JournalFound::none;
  }
  if (j.applied_end == j.committed_end) return JournalFound::none;
  j.applied_end = j.committed_end;
  write_header(j);
  return JournalFound::committed;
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

// The whole entries walked from `from` (this process's last end) kept as
// committed. The views stay current when they wrote data records other than
// the header only; the record count then follows the records they added.
CaughtUp follow(JOURNAL& j, const Walk& walk, std::uint32_t from, JournalFound found) {
  std::vector<Image> images;
  images_walked(j, walk.whole, true, images);
  j.committed_end = static_cast<std::uint32_t>(from + walk.whole);
  bool views_current = true;
  std::int32_t records = j.data->NUMREC;
  for (const Image& image : images) {
    keep(j, image);
    if (image.tag != 0 || image.recno == 0) views_current = false;
    if (image.tag == 0) records = std::max(records, image.recno + 1);
  }
  if (views_current) j.data->NUMREC = records;
  return {found, views_current};
}

// What this process kept forgotten, and every entry the files may lack read
// again from the header (`header_valid`: as just read) on. A closed end
// there is a checkpoint cut short after closing its generation: this
// process finishes it.
CaughtUp reread(JOURNAL& j, bool header_valid) {
  forget_all(j);
  if (!header_valid) {
    require_no_entries_lost(j);
    start_generation(j, false);
    return {JournalFound::none, false};
  }
  // The files hold every entry before the applied end.
  j.committed_end = j.applied_end;
  const Walk walk = walk_entries(j, j.committed_end);
  if (walk.end == Mark::none) require_torn_at(j, static_cast<std::uint32_t>(j.committed_end + walk.whole));
  std::vector<Image> images;
  images_walked(j, walk.whole, true, images);
  j.committed_end += static_cast<std::uint32_t>(walk.whole);
  for (const Image& image : images) keep(j, image);
  if (walk.end == Mark::closed) checkpoint(j);
  return {walk.end == Mark::none ? JournalFound::torn : JournalFound::none, false};
}

// REQUIRES: the data file's lock. The entries committed since this
// process's last step read into the files' journaled images. They run from
// where that step ended to the open end mark; anything else there sends it
// to the header. A torn entry of the same generation (a process killed in
// its commit's write) counts for nothing; a new generation, a first lock or
// a closed end: every entry the files may lack, from the header on.
CaughtUp catch_up(JOURNAL& j) {
  if (j.replay_all) return {replay_into_files(j, true), false};
  if (j.seen_state == 0) return reread(j, read_header(j));
  const auto seen_generation = static_cast<std::uint32_t>(j.seen_state >> 32);
  const auto seen_end = static_cast<std::uint32_t>(j.seen_state);
  j.generation = seen_generation;
  const Walk walk = walk_entries(j, seen_end);
  if (walk.end == Mark::open) return follow(j, walk, seen_end, JournalFound::none);
  const bool header_valid = read_header(j);
  if (header_valid && j.generation == seen_generation && walk.end == Mark::none) {
    require_torn_at(j, static_cast<std::uint32_t>(seen_end + walk.whole));
    return follow(j, walk, seen_end, JournalFound::torn);
  }
  return reread(j, header_valid);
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

bool journal_holds_commits(const std::string& name) {
  JOURNAL j;
  j.name = name;
  j.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (j.fd < 0) return false;
  const bool holds = read_header(j) ? walk_entries(j, HEADER).whole > 0 : entries_behind_lost_header(j);
  ::close(j.fd);
  return holds;
}

bool open_journal_to_read(JOURNAL& j, const std::string& name, DATAFILE& data, DATAFILE& index) {
  j.name = name;
  j.data = &data;
  j.index = &index;
  j.replay_all = true;
  j.seen_state = 0;
  j.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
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
  start_generation(j, false);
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
  start_generation(j, true);
  return found;
}

std::string journal_damage(JOURNAL& j) {
  if (!read_header(j)) {
    return entries_behind_lost_header(j) ? "its header cannot be read, and the file holds more" : "";
  }
  const Walk walk = walk_entries(j, HEADER);
  const auto stop = static_cast<std::uint32_t>(HEADER + walk.whole);
  if (walk.end != Mark::none || !damaged_at(j, stop)) return "";
  return "its entries stop at byte " + std::to_string(stop) +
         " on bytes that are neither an end mark nor a torn last entry";
}

std::size_t salvage_journal(JOURNAL& j, bool index_too) {
  forget_all(j);
  j.replay_all = false;
  const std::vector<unsigned char> bytes = read_rest(j, 0);
  if (!read_header(j) && bytes.size() >= HEADER + sizeof END_MARK + 4) {
    // The generation's first entry, or its end mark, stands right after
    // the header.
    const unsigned char* first = bytes.data() + HEADER;
    const bool mark = std::memcmp(first, END_MARK, sizeof END_MARK) == 0;
    j.generation = base::get_u32(first + (mark ? sizeof END_MARK : 0));
  }
  std::vector<Image> images;
  std::size_t kept = 0;
  for (std::size_t at = HEADER; at + ENTRYHEAD + TRAILER <= bytes.size();) {
    const unsigned char* p = bytes.data() + at;
    const std::uint32_t length = base::get_u32(p) == j.generation ? whole_entry(j, p, bytes.size() - at) : 0;
    if (length == 0) {
      ++at;
      continue;
    }
    images_of(j, p, length, images, index_too);
    ++kept;
    at += length;
  }
  write_images(j, latest_only(images));
  sync_data_files(j, index_too);
  start_generation(j, false);
  return kept;
}

JournalFound preview_journal(JOURNAL& j, bool index_too) {
  // The look gathers every entry of the generation: what this process kept
  // from earlier steps may be older.
  forget_all(j);
  if (!read_header(j)) {
    require_no_entries_lost(j);
    return JournalFound::none;
  }
  const Walk walk = walk_entries(j, HEADER);
  if (walk.end == Mark::none) require_torn_at(j, static_cast<std::uint32_t>(HEADER + walk.whole));
  std::vector<Image> images;
  images_walked(j, walk.whole, index_too, images);
  j.data->pending.start(j.data->F.reclen);
  if (index_too) j.index->pending.start(j.index->F.reclen);
  for (const Image& image : latest_only(images)) file_of(j, image.tag).pending.put(image.recno, image.bytes);
  if (walk.end == Mark::none) return JournalFound::torn;
  return walk.end == Mark::open && HEADER + walk.whole > j.applied_end ? JournalFound::committed
                                                                       : JournalFound::none;
}

std::uint64_t peek_journal_state(const JOURNAL& j) {
  if (j.fd < 0 || j.seen_state == 0) return 0;
  const auto end = static_cast<std::uint32_t>(j.seen_state);
  unsigned char mark[END] = {};
  std::size_t got = 0;
  if (read_prefix(j.fd, mark, END, end, got) != 0) return 0;
  const auto generation = static_cast<std::uint32_t>(j.seen_state >> 32);
  // Anything but the open end mark there: some process committed since.
  return mark_at(generation, mark, got, end) == Mark::open ? j.seen_state : j.seen_state ^ (std::uint64_t{1} << 63);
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
  check(j, sync_file(j.fd));
  const std::size_t entry = j.image.size() - END;
  j.committed_end += static_cast<std::uint32_t>(entry);
  std::vector<Image> images;
  images_of(j, j.image.data(), entry, images);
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
