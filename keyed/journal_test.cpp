#include "keyed/journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "keyed/file_io.h"
#include "keyed/index_fixture.h"
#include "keyed/tree_check.h"

namespace keyed {
namespace {

using testing::key_of;

constexpr std::uint16_t RECLEN = 20;

class JournalTest : public testing::IndexTest {
 protected:
  void SetUp() override {
    IndexTest::SetUp();
    MAKEFILE(data, path("t.dat"), RECLEN);
    make(2);
    ASSERT_TRUE(open_journal(j, path("t.jnl"), data, ix.DATAF));
  }
  void TearDown() override {
    close_journal(j);
    CLOSEINDEX(ix);
    CLOSEFILE(data);
    IndexTest::TearDown();
  }

  // Record n carries n in its bytes 4..7 and is filed under key_of(n).
  void add_entry(int n) {
    unsigned char rec[RECLEN] = {};
    base::put_i32(rec + 4, n);
    std::int32_t recno = 0;
    ADDREC(data, recno, rec);
    ASSERT_TRUE(add(key_of(n), recno));
  }
  // The record filed under key_of(n) names n, or -1 when there is none.
  int lookup(int n) {
    SFKEYSTR key = key_of(n);
    std::int32_t recno = 0;
    FINDKEY(ix, recno, key);
    if (!sf.OK) return -1;
    unsigned char rec[RECLEN];
    GETREC(data, recno, rec);
    return base::get_i32(rec + 4);
  }
  // One journaled step adding entries from..to-1.
  void add_step(int from, int to) {
    begin_step(j);
    refresh_file(data);
    refresh_index(ix);
    for (int n = from; n < to; ++n) add_entry(n);
    FLUSHFILE(data);
    FLUSHINDEX(ix);
    end_step(j);
  }
  // As the next process to take the lock: settle the journal, then look.
  JournalFound settle() {
    const JournalFound found = recover_journal(j);
    refresh_file(data);
    refresh_index(ix);
    return found;
  }
  // Runs add_step(from, to) in a child that is killed at its n-th write.
  void add_step_killed(int from, int to, long n, bool torn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      kill_at_write(n, torn);
      add_step(from, to);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "write " << n;
  }

  DATAFILE data;
  JOURNAL j;
};

TEST_F(JournalTest, AStepReadsItsOwnWritesAndTheFilesChangeOnlyAtTheCommit) {
  const std::string data_before = slurp(path("t.dat"));
  const std::string index_before = bytes();
  begin_step(j);
  // Far more pages than the cache holds: changed pages are pushed out of
  // it and fetched again in the same step.
  constexpr int N = 6000;
  for (int n = 0; n < N; ++n) add_entry(n);
  for (int n = 0; n < N; n += 7) ASSERT_EQ(lookup(n), n);
  FLUSHFILE(data);
  FLUSHINDEX(ix);
  EXPECT_EQ(slurp(path("t.dat")), data_before);
  EXPECT_EQ(bytes(), index_before);

  end_step(j);
  EXPECT_EQ(slurp(path("t.jnl")).substr(0, 8), std::string(8, '\0'));
  INDEXFILE fresh;
  OPENINDEX(fresh, file(), 2, NODUPLICATES);
  EXPECT_EQ(check_tree(fresh), std::vector<std::string>{});
  CLOSEINDEX(fresh);
  settle();
  for (int n = 0; n < N; ++n) ASSERT_EQ(lookup(n), n);
}

// A committed journal left by a process killed before it wrote any image
// to the files, then changed on disk in the ways a torn write or a foreign
// file would change it.
TEST_F(JournalTest, ACommittedJournalIsReplayedAndAnIncompleteOneDiscarded) {
  add_step(0, 100);
  const std::string data_before = slurp(path("t.dat"));
  const std::string index_before = bytes();
  add_step_killed(100, 200, 2, false);  // write 1 was the journal
  const std::string journal = slurp(path("t.jnl"));
  ASSERT_GT(journal.size(), 1000u);

  struct Case {
    const char* name;
    std::function<std::string(std::string)> change;
    JournalFound found;
  };
  const std::vector<Case> cases = {
      {"as written", [](std::string s) { return s; }, JournalFound::committed},
      {"one image byte changed", [](std::string s) { s.at(s.size() / 2) ^= 1; return s; }, JournalFound::torn},
      {"cut short", [](std::string s) { return s.substr(0, s.size() - 1); }, JournalFound::torn},
      {"without commit marker", [](std::string s) { s[s.size() - 1] = 0; return s; },
       JournalFound::torn},
      {"only its header", [](std::string s) { return s.substr(0, 12); }, JournalFound::torn},
      {"cleared", [](std::string s) { return std::string(8, '\0') + s.substr(8); },
       JournalFound::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::resize_file(path("t.jnl"), 0);
    std::string changed = c.change(journal);
    ::pwrite(j.fd, changed.data(), changed.size(), 0);
    std::filesystem::resize_file(path("t.dat"), 0);
    std::filesystem::resize_file(file(), 0);
    ::pwrite(data.F.fd, data_before.data(), data_before.size(), 0);
    ::pwrite(ix.DATAF.F.fd, index_before.data(), index_before.size(), 0);

    EXPECT_EQ(settle(), c.found);
    EXPECT_EQ(check_tree(ix), std::vector<std::string>{});
    const bool replayed = c.found == JournalFound::committed;
    for (int n = 0; n < 200; n += 9) EXPECT_EQ(lookup(n), n < 100 || replayed ? n : -1) << n;
    EXPECT_EQ(settle(), JournalFound::none);  // settled once for all
  }
}

TEST_F(JournalTest, ACompleteJournalMadeForOtherFilesIsAFatalError) {
  add_step(0, 10);
  add_step_killed(10, 20, 2, false);
  DATAFILE other;
  MAKEFILE(other, path("other.dat"), RECLEN + 1);
  JOURNAL foreign;
  ASSERT_TRUE(open_journal(foreign, path("t.jnl"), other, ix.DATAF));
  expect_fatal([&] { recover_journal(foreign); }, "1006");
  close_journal(foreign);
  CLOSEFILE(other);
}

}  // namespace
}  // namespace keyed
