// Arbitrary bytes as the entries of a journal beside a small sound data file
// and index: the read-only look, the replay and the replay for a rebuild
// must never touch memory outside their buffers, whatever counts, record
// numbers, file tags and lengths the entries claim.
//
// Input: byte 0 chooses the replay (0: a node's, 1: for a rebuild, 2: the
// read-only look) or, with 3, that the rest is the journal file as it is;
// with 4, a node's step after its first lock on the framed journal, once
// the rest has been written over the journal where that lock left its end
// (what other processes' commits, a checkpoint or a torn write leave there).
// Otherwise the rest is split at each "\n--\n" into entry bodies
// (everything after an entry's generation and length), which the harness
// frames as whole entries of the header's generation, CRC and commit marker
// included, with the open end mark after the last: a body failing its CRC
// would be dropped before its images are read.
//
// A damaged journal may end in a fatal storage error (keyed_fuzz_support.h).


#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/crc32.h"
#include "fuzz/keyed_fuzz_support.h"
#include "base/le_bytes.h"
#include "keyed/data_file.h"
#include "keyed/index_file.h"
#include "keyed/journal.h"
#include "keyed/page_cache.h"
#include "keyed/status.h"
#include "keyed/tree_check.h"

namespace {

using namespace keyed;

constexpr std::uint16_t RECLEN = 32;
constexpr std::uint8_t KEYL = 2;
constexpr std::uint32_t GENERATION = 7;
constexpr std::size_t HEADER = 16;
// Replays write each image at its record number: a number far past the end
// makes a sparse file, which the work directory can hold up to a point.
constexpr std::int32_t HIGHEST_RECORD = 1 << 16;

std::string framed_journal(std::string_view bodies) {
  std::string out(HEADER, '\0');
  std::memcpy(out.data(), "TOLVJNL3", 8);
  std::size_t from = 0;
  for (;;) {
    const std::size_t cut = bodies.find("\n--\n", from);
    const std::string_view body = bodies.substr(from, cut == std::string_view::npos ? cut : cut - from);
    std::string entry(8, '\0');
    base::put_u32(reinterpret_cast<unsigned char*>(entry.data()), GENERATION);
    base::put_u32(reinterpret_cast<unsigned char*>(entry.data()) + 4,
                  static_cast<std::uint32_t>(8 + body.size() + 12));
    entry += body;
    unsigned char crc[4];
    base::put_u32(crc, base::crc32(reinterpret_cast<const unsigned char*>(entry.data()), entry.size()));
    entry.append(reinterpret_cast<const char*>(crc), 4);
    entry += "COMMITTD";
    out += entry;
    if (cut == std::string_view::npos) break;
    from = cut + 4;
  }
  unsigned char mark[24] = {'J', 'N', 'L', 'E', 'N', 'D', 'S', '.'};
  base::put_u32(mark + 8, GENERATION);
  base::put_u32(mark + 12, static_cast<std::uint32_t>(out.size()));
  base::put_u32(mark + 20, base::crc32(mark, 20));
  out.append(reinterpret_cast<const char*>(mark), sizeof mark);
  auto* h = reinterpret_cast<unsigned char*>(out.data());
  base::put_u32(h + 8, GENERATION);
  base::put_u32(h + 12, HEADER);
  return out;
}

// Record numbers past HIGHEST_RECORD are cut down, so that no run fills the
// disk; everything else of the bodies stays as the fuzzer made it.
std::string tame(std::string bodies) {
  constexpr std::size_t image_at = 8;  // count, two record lengths, then images
  if (bodies.size() < image_at + 5) return bodies;
  auto* p = reinterpret_cast<unsigned char*>(bodies.data());
  for (std::size_t at = image_at; at + 5 <= bodies.size(); at += 5 + RECLEN) {
    const std::int32_t recno = base::get_i32(p + at + 1);
    if (recno > HIGHEST_RECORD) base::put_i32(p + at + 1, recno % HIGHEST_RECORD);
  }
  return bodies;
}

void write_file(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::enter_work_dir("journal-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = input[0] % 5;
  const std::string bodies(reinterpret_cast<const char*>(input + 1), size - 1);

  fuzz_support::arm_fatal_errors();
  sf.durable_commits = false;
  std::filesystem::remove("fuzz.dat");
  std::filesystem::remove("fuzz.ix");
  DATAFILE data;
  INDEXFILE ix;
  JOURNAL j;
  try {
    MAKEFILE(data, "fuzz.dat", RECLEN);
    MAKEINDEX(ix, "fuzz.ix", KEYL, NODUPLICATES);
    write_file("fuzz.jnl", mode == 3 ? bodies : framed_journal(tame(bodies)));
    if (!open_journal(j, "fuzz.jnl", data, ix.DATAF)) std::abort();
    switch (mode) {
      case 0:
        recover_journal(j);
        break;
      case 1:
        recover_journal_for_rebuild(j);
        break;
      case 4:
        begin_step(j);
        end_step(j);
        if (::pwrite(j.fd, bodies.data(), bodies.size(), j.committed_end) < 0) std::abort();
        begin_step(j);
        refresh_file(data);
        refresh_index(ix);
        end_step(j);
        break;
      default:
        preview_journal(j, true);
        abandon_step(j);
        break;
    }
    refresh_file(data);
    refresh_index(ix);
    check_tree(ix);
    close_journal(j);
    CLOSEINDEX(ix);
    CLOSEFILE(data);
  } catch (const fuzz_support::FatalStorageError&) {
    sf.INHANDLER = false;
    abandon_step(j);
    close_journal(j);
    discard_pages(ix);
    fuzz_support::let_go(ix.DATAF);
    fuzz_support::let_go(data);
  }
  return 0;
}
