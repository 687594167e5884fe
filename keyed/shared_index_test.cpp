// Several real processes change one data file and its index at once, each
// change one locked step with the view brought current after the lock and
// flushed before the unlock, while another process searches. The lock only
// means something between processes, so these are forks, not threads.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <set>
#include <string>

#include "base/le_bytes.h"
#include "keyed/data_file.h"
#include "keyed/index_file.h"
#include "keyed/journal.h"
#include "keyed/lock.h"
#include "keyed/status.h"
#include "keyed/test_dir.h"
#include "keyed/tree_check.h"

namespace keyed {
namespace {

constexpr std::uint16_t RECLEN = 20;
constexpr int WRITERS = 4;
constexpr int KEYS_PER_WRITER = 160;  // enough for splits, merges and a second level
constexpr int STABLE_KEYS = 40;       // present throughout: the searcher must always find them

SFKEYSTR key_of(int n) { return {static_cast<char>('A' + n / 250), static_cast<char>(n % 250 + 1)}; }

struct Shared {
  DATAFILE data;
  INDEXFILE index;
  JOURNAL journal;
  std::int32_t size = 0;
};

void open_shared(Shared& s, const std::string& dir) {
  unit_startup();
  sf.SHAREOK = true;
  sf.durable_commits = false;
  OPENFILE(s.data, dir + "/s.dat", RECLEN, s.size);
  OPENINDEX(s.index, dir + "/s.ix", 2, NODUPLICATES);
  ASSERT_TRUE(open_journal(s.journal, dir + "/s.jnl", s.data, s.index.DATAF));
}

void close_shared(Shared& s) {
  close_journal(s.journal);
  CLOSEFILE(s.data);
  CLOSEINDEX(s.index);
}

// One locked step around `change`, the way the store brackets every change:
// the view (headers, cached pages) is brought current only when the journal
// shows that another process wrote since this one's last step.
template <typename Change>
void locked(Shared& s, Change change) {
  std::int32_t start = 0, length = s.size;
  LOCKDATABASE(s.data, start, length);
  if (begin_step(s.journal)) {
    refresh_file(s.data);
    refresh_index(s.index);
  }
  change();
  FLUSHFILE(s.data);
  FLUSHINDEX(s.index);
  end_step(s.journal);
  UNLOCKDATABASE(s.data, start, length);
  s.size = s.data.NUMREC;
}

void add_record(Shared& s, int n) {
  locked(s, [&] {
    std::array<unsigned char, RECLEN> rec{};
    base::put_i32(rec.data() + 4, n);
    std::int32_t recno = 0;
    ADDREC(s.data, recno, rec.data());
    SFKEYSTR key = key_of(n);
    ADDKEY(s.index, recno, key);
  });
}

bool delete_record(Shared& s, int n) {
  bool deleted = false;
  locked(s, [&] {
    SFKEYSTR key = key_of(n);
    std::int32_t recno = 0;
    DELETEKEY(s.index, recno, key);
    if (sf.OK) {
      DELETEREC(s.data, recno);
      deleted = true;
    }
  });
  return deleted;
}

int writer(const std::string& dir, int w) {
  Shared s;
  open_shared(s, dir);
  const int first = STABLE_KEYS + w * KEYS_PER_WRITER;
  for (int n = first; n < first + KEYS_PER_WRITER; ++n) add_record(s, n);
  for (int n = first; n < first + KEYS_PER_WRITER; n += 2) {
    if (!delete_record(s, n)) return 3;
  }
  close_shared(s);
  return 0;
}

int searcher(const std::string& dir, int rounds) {
  Shared s;
  open_shared(s, dir);
  for (int r = 0; r < rounds; ++r) {
    for (int n = 0; n < STABLE_KEYS; ++n) {
      bool found = false;
      std::int32_t stored = -1;
      locked(s, [&] {
        SFKEYSTR key = key_of(n);
        std::int32_t recno = 0;
        FINDKEY(s.index, recno, key);
        found = sf.OK;
        if (found) {
          std::array<unsigned char, RECLEN> rec{};
          GETREC(s.data, recno, rec.data());
          stored = base::get_i32(rec.data() + 4);
        }
      });
      if (!found || stored != n) return 4;
    }
  }
  close_shared(s);
  return 0;
}

using SharedIndexTest = testing::TempDirTest;

TEST_F(SharedIndexTest, ConcurrentWritersAndASearcherLeaveExactlyTheExpectedSoundIndex) {
  const std::string dir = dir_.string();
  {
    DATAFILE data;
    INDEXFILE index;
    MAKEFILE(data, dir + "/s.dat", RECLEN);
    MAKEINDEX(index, dir + "/s.ix", 2, NODUPLICATES);
    CLOSEFILE(data);
    CLOSEINDEX(index);
    Shared s;
    open_shared(s, dir);
    for (int n = 0; n < STABLE_KEYS; ++n) add_record(s, n);
    close_shared(s);
  }

  std::vector<pid_t> children;
  for (int w = 0; w < WRITERS; ++w) {
    pid_t pid = fork();
    if (pid == 0) _exit(writer(dir, w));
    children.push_back(pid);
  }
  pid_t search_pid = fork();
  if (search_pid == 0) _exit(searcher(dir, 15));
  children.push_back(search_pid);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "child " << pid;
  }

  std::set<SFKEYSTR> expected;
  for (int n = 0; n < STABLE_KEYS; ++n) expected.insert(key_of(n));
  for (int w = 0; w < WRITERS; ++w) {
    const int first = STABLE_KEYS + w * KEYS_PER_WRITER;
    for (int n = first + 1; n < first + KEYS_PER_WRITER; n += 2) expected.insert(key_of(n));
  }

  Shared s;
  open_shared(s, dir);
  locked(s, [] {});  // settles the journal: the files as the last commit left them
  EXPECT_EQ(check_tree(s.index), std::vector<std::string>{});
  std::set<SFKEYSTR> found;
  std::set<std::int32_t> records;
  std::int32_t recno = 0;
  SFKEYSTR key;
  for (NEXTKEY(s.index, recno, key); sf.OK; NEXTKEY(s.index, recno, key)) {
    std::array<unsigned char, RECLEN> rec{};
    GETREC(s.data, recno, rec.data());
    EXPECT_EQ(key, key_of(base::get_i32(rec.data() + 4))) << "record " << recno;
    found.insert(key);
    records.insert(recno);
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(records.size(), expected.size()) << "two keys share a record";
  // Every record is either in use or on the free chain, never both.
  EXPECT_EQ(static_cast<std::size_t>(s.data.NUMREC - 1 - s.data.NUMBERFREE), expected.size());
  close_shared(s);
}

}  // namespace
}  // namespace keyed
