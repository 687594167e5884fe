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
  // The number of the record filed under key_of(n); sf.OK false when there
  // is none.
  std::int32_t recno_of(int n) {
    SFKEYSTR key = key_of(n);
    std::int32_t recno = 0;
    FINDKEY(ix, recno, key);
    return recno;
  }
  // The record filed under key_of(n) names n, or -1 when there is none.
  int lookup(int n) {
    const std::int32_t recno = recno_of(n);
    if (!sf.OK) return -1;
    unsigned char rec[RECLEN];
    GETREC(data, recno, rec);
    return base::get_i32(rec + 4);
  }
  // One journaled step: `step` between the lock's settling and commit.
  void journaled_step(const std::function<void()>& step) {
    begin_step(j);
    refresh_file(data);
    refresh_index(ix);
    step();
    FLUSHFILE(data);
    FLUSHINDEX(ix);
    end_step(j);
  }
  // One journaled step adding entries from..to-1.
  void add_step(int from, int to) {
    journaled_step([&] {
      for (int n = from; n < to; ++n) add_entry(n);
    });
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
  // `work` done by another process, with a journal of its own.
  void in_child(const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      close_journal(j);
      if (!open_journal(j, path("t.jnl"), data, ix.DATAF)) ::_exit(1);
      work();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // One journaled step, `step`, by another process.
  void step_in_child(const std::function<void()>& step) {
    in_child([&] { journaled_step(step); });
  }
  void add_step_in_child(int from, int to) {
    step_in_child([&] {
      for (int n = from; n < to; ++n) add_entry(n);
    });
  }
  // As a process taking its first lock: every entry written to the files.
  JournalFound first_lock() {
    JOURNAL fresh;
    EXPECT_TRUE(open_journal(fresh, path("t.jnl"), data, ix.DATAF));
    const JournalFound found = recover_journal(fresh);
    close_journal(fresh);
    refresh_file(data);
    refresh_index(ix);
    return found;
  }
  // Record n's bytes 4..7, read through this process's view.
  int record_value(std::int32_t recno) {
    unsigned char rec[RECLEN];
    GETREC(data, recno, rec);
    return base::get_i32(rec + 4);
  }

  DATAFILE data;
  JOURNAL j;
};

TEST_F(JournalTest, AStepReadsItsOwnWritesAndTheFilesChangeOnlyWhenTheEntriesAreReplayed) {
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
  EXPECT_EQ(slurp(path("t.dat")), data_before) << "the images wait in the journal";
  EXPECT_EQ(bytes(), index_before);
  for (int n = 0; n < N; n += 7) ASSERT_EQ(lookup(n), n);

  EXPECT_EQ(first_lock(), JournalFound::committed);
  INDEXFILE fresh;
  OPENINDEX(fresh, file(), 2, NODUPLICATES);
  EXPECT_EQ(check_tree(fresh), std::vector<std::string>{});
  CLOSEINDEX(fresh);
  for (int n = 0; n < N; ++n) ASSERT_EQ(lookup(n), n);
}

// An entry committed by a process that ended before any checkpoint wrote it
// to the files, then changed on disk in the ways a torn write or a foreign
// file would change it: the next process's first lock replays it, or drops
// it when it is not whole.
TEST_F(JournalTest, ACommittedEntryIsReplayedAndAnIncompleteOneDropped) {
  add_step(0, 100);
  first_lock();
  const std::string data_before = slurp(path("t.dat"));
  const std::string index_before = bytes();
  const std::size_t last_entry = j.committed_end;
  add_step_in_child(100, 200);
  const std::string journal = slurp(path("t.jnl"));
  const std::size_t end = journal.find("JNLENDS.", last_entry);  // the child's entry ends at its end mark
  ASSERT_NE(end, std::string::npos);
  ASSERT_GT(end, last_entry + 1000);

  struct Case {
    const char* name;
    std::function<std::string(std::string)> change;
    JournalFound found;
    bool replayed;  // the child's entry reaches the files
  };
  const std::vector<Case> cases = {
      {"as written", [](std::string s) { return s; }, JournalFound::committed, true},
      {"one image byte changed",
       [&](std::string s) { s.at((last_entry + end) / 2) ^= 1; return s; }, JournalFound::torn, false},
      {"its tail lost", [&](std::string s) { return s.replace(end - 1, 25, 25, '\0'); },
       JournalFound::torn, false},
      {"without commit marker", [&](std::string s) { s[end - 1] = 0; return s; }, JournalFound::torn,
       false},
      {"all lost after the entry's head",
       [&](std::string s) { return s.replace(last_entry + 16, end + 8 - last_entry, end + 8 - last_entry, '\0'); },
       JournalFound::torn, false},
      // The entry's sync cut short after the entry, before its end mark.
      {"its end mark lost", [&](std::string s) { return s.replace(end, 24, 24, '\0'); }, JournalFound::torn,
       true},
      {"never written: zeros", [](std::string s) { return std::string(s.size(), '\0'); },
       JournalFound::none, false},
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

    EXPECT_EQ(first_lock(), c.found);
    EXPECT_EQ(check_tree(ix), std::vector<std::string>{});
    for (int n = 0; n < 200; n += 9) EXPECT_EQ(lookup(n), n < 100 || c.replayed ? n : -1) << n;
    EXPECT_EQ(first_lock(), JournalFound::none);  // settled once for all
  }
}

// A power cut loses file writes that were never synced; the journal's
// entries since its last checkpoint were. Steps enough for several
// checkpoints, then the files put back to an older state on disk: a
// process's first lock brings every record to its latest image, and no
// entry of an older generation is replayed over a newer one.
TEST_F(JournalTest, AfterAPowerCutTheFirstLockReplaysEveryEntryOfTheGeneration) {
  add_step(0, 2);
  const std::uint32_t first_generation = j.generation;
  int n = 2;
  for (; j.generation < first_generation + 3; n += 2) add_step(n, n + 2);
  const std::string data_at_checkpoint = slurp(path("t.dat"));
  const std::string index_at_checkpoint = bytes();
  for (const int end = n + 40; n < end; n += 2) add_step(n, n + 2);
  EXPECT_LE(slurp(path("t.jnl")).size(), CHECKPOINT_AT + 4096);
  first_lock();  // the latest state, on disk

  struct Older {
    const char* name;
    std::string data;
    std::string index;
  };
  const Older olders[] = {{"as at the last checkpoint", data_at_checkpoint, index_at_checkpoint},
                          {"the latest state on disk", slurp(path("t.dat")), bytes()}};
  for (const Older& older : olders) {
    SCOPED_TRACE(older.name);
    const std::string data_latest = slurp(path("t.dat"));
    const std::string index_latest = bytes();
    std::filesystem::resize_file(path("t.dat"), 0);
    std::filesystem::resize_file(file(), 0);
    ::pwrite(data.F.fd, older.data.data(), older.data.size(), 0);
    ::pwrite(ix.DATAF.F.fd, older.index.data(), older.index.size(), 0);
    JOURNAL after;
    ASSERT_TRUE(open_journal(after, path("t.jnl"), data, ix.DATAF));
    EXPECT_EQ(recover_journal(after), JournalFound::none);  // nothing was left unapplied
    close_journal(after);
    EXPECT_EQ(slurp(path("t.dat")), data_latest);
    EXPECT_EQ(bytes(), index_latest);
  }
}

// A process's first lock replays every entry while other processes go on
// with theirs: killed anywhere in that replay, it must leave the files as
// they were, not with records put back to older images.
TEST_F(JournalTest, AFirstLockKilledInItsReplayLeavesTheFilesAsTheyWere) {
  for (int n = 0; n < 60; n += 6) add_step(n, n + 6);  // records and pages written again and again
  first_lock();
  const std::string data_now = slurp(path("t.dat"));
  const std::string index_now = bytes();
  for (long write = 1; write <= 8; ++write) {
    SCOPED_TRACE("killed before write " + std::to_string(write));
    const pid_t pid = ::fork();
    if (pid == 0) {
      JOURNAL fresh;
      if (!open_journal(fresh, path("t.jnl"), data, ix.DATAF)) ::_exit(1);
      kill_at_write(write, true);
      recover_journal(fresh);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the replay wrote fewer records";
    EXPECT_EQ(slurp(path("t.dat")), data_now);
    EXPECT_EQ(bytes(), index_now);
  }
}

// Skipping the view refresh is safe only while no other process wrote: each
// of their commits, and each entry of theirs replayed, must show.
TEST_F(JournalTest, ABeginSaysWhetherAnotherProcessChangedTheFiles) {
  EXPECT_TRUE(begin_step(j));  // the first step of a process
  end_step(j);
  add_step(0, 5);
  EXPECT_FALSE(begin_step(j)) << "only this process wrote";
  end_step(j);

  const pid_t pid = ::fork();
  if (pid == 0) {
    close_journal(j);
    ASSERT_TRUE(open_journal(j, path("t.jnl"), data, ix.DATAF));
    add_step(5, 10);
    ::_exit(0);
  }
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(begin_step(j)) << "another process committed";
  end_step(j);

  add_step_killed(10, 15, 1, true);  // half the entry written
  EXPECT_FALSE(begin_step(j)) << "an entry never committed changes nothing";
  end_step(j);
  settle();
  for (int n = 0; n < 15; ++n) EXPECT_EQ(lookup(n), n < 10 ? n : -1) << n;
}

// What another process wrote since this one's last step, when it is data
// records only, is read from its entries: the views stay, the record count
// follows the records it added, so this process's next addition goes past
// them. Any index page it wrote brings the views current again.
TEST_F(JournalTest, AnotherProcessWritingOnlyDataRecordsIsFollowedFromItsEntries) {
  add_step(1, 5);
  EXPECT_FALSE(begin_step(j));
  end_step(j);
  std::int32_t appended = 0;

  // A record rewritten and one added at the end, without a key.
  step_in_child([&] {
    unsigned char rec[RECLEN] = {};
    base::put_i32(rec + 4, 20);
    PUTREC(data, recno_of(2), rec);
    base::put_i32(rec + 4, 99);
    ADDREC(data, appended, rec);
  });
  appended = data.NUMREC;  // where the child's addition went: past this view's end
  EXPECT_FALSE(begin_step(j)) << "data records only";
  EXPECT_EQ(data.NUMREC, appended + 1);
  EXPECT_EQ(lookup(2), 20);
  add_entry(5);
  FLUSHFILE(data);
  FLUSHINDEX(ix);
  end_step(j);
  unsigned char rec[RECLEN];
  GETREC(data, appended, rec);
  EXPECT_EQ(base::get_i32(rec + 4), 99) << "this process's addition went over the other's";
  EXPECT_EQ(lookup(5), 5);

  step_in_child([&] { add_entry(6); });
  EXPECT_TRUE(begin_step(j)) << "an index page changed";
  refresh_file(data);
  refresh_index(ix);
  end_step(j);
  for (int n : {1, 3, 4, 5, 6}) EXPECT_EQ(lookup(n), n) << n;
  EXPECT_EQ(lookup(2), 20);
}

// A record this process read or wrote is read again from memory while no
// other process has written; every way into the locked files must drop or
// bring up to date what another process changed meanwhile.
TEST_F(JournalTest, RecordsKeptFromEarlierStepsNeverHideAnotherProcesssWrite) {
  add_step(1, 5);
  const std::int32_t recno = recno_of(2);
  ASSERT_TRUE(sf.OK);
  const std::string data_file = path("t.dat");
  unsigned char behind_its_back[RECLEN] = {};
  base::put_i32(behind_its_back + 4, -7);
  const auto overwrite_on_disk = [&] {
    ::pwrite(data.F.fd, behind_its_back, RECLEN, static_cast<off_t>(recno) * RECLEN);
  };
  overwrite_on_disk();
  EXPECT_EQ(record_value(recno), 2) << "read again from memory, not from the file";

  struct Way {
    const char* name;
    std::function<void()> in;
    std::function<void()> out;
  };
  const std::vector<Way> ways = {
      {"the next step", [&] { begin_step(j); }, [&] { end_step(j); }},
      {"a replay", [&] { recover_journal(j); }, [] {}},
      {"a look", [&] { preview_journal(j, true); }, [&] { abandon_step(j); }},
  };
  int value = 100;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    for (const bool index_too : {false, true}) {
      ++value;
      step_in_child([&] {
        unsigned char rec[RECLEN] = {};
        base::put_i32(rec + 4, value);
        PUTREC(data, recno, rec);
        if (index_too) add_entry(value);
      });
      way.in();
      EXPECT_EQ(record_value(recno), value) << (index_too ? "with an index page" : "records only");
      way.out();
    }
  }
  begin_step(j);
  EXPECT_EQ(lookup(2), value);
  end_step(j);
}

// A step reads on from where this process's last one ended. Another
// process's checkpoint closes the journal there, or, when its new
// generation has grown past that point since, leaves bytes of that
// generation there, or of a later one after further checkpoints: each way
// this process must see the other's latest write, not what it kept.
TEST_F(JournalTest, AStepAfterAnotherProcesssCheckpointsSeesItsLatestWrite) {
  add_step(1, 5);
  const std::int32_t recno = recno_of(2);
  ASSERT_TRUE(sf.OK);
  struct Case {
    const char* name;
    std::uint32_t checkpoints;
    int steps_after;  // the other's steps in the generation it ends in
  };
  const Case cases[] = {
      {"the old generation closed where this process's step ended", 1, 1},
      {"the new generation grown past it", 1, 200},
      {"two checkpoints since", 2, 1},
  };
  int kept = 2;  // as this process's last step left it
  int value = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(record_value(recno), kept);
    value += 1000;
    const std::uint32_t generation = j.generation;
    in_child([&] {
      sf.durable_commits = false;  // thousands of steps; their syncs show nothing here
      for (int v = 0, steps_left = c.steps_after; steps_left > 0; ++v) {
        const bool last = j.generation == generation + c.checkpoints && --steps_left == 0;
        journaled_step([&] {
          unsigned char rec[RECLEN] = {};
          base::put_i32(rec + 4, last ? value : v);
          PUTREC(data, recno, rec);
        });
      }
    });
    begin_step(j);
    refresh_file(data);
    refresh_index(ix);
    EXPECT_EQ(record_value(recno), value);
    EXPECT_EQ(j.generation, generation + c.checkpoints);
    end_step(j);
    kept = value;
  }
  begin_step(j);
  for (int n : {1, 3, 4}) EXPECT_EQ(lookup(n), n) << n;
  end_step(j);
}

// For an index that is to be rebuilt: a look at the journal shows the data
// file as the replay will leave it and writes nothing; the replay then
// writes the records only, and no later replay puts the old pages back.
TEST_F(JournalTest, ALookChangesNoFileAndTheReplayForARebuildLeavesTheIndexAlone) {
  add_step(0, 100);
  first_lock();
  add_step_in_child(100, 200);  // only the journal holds it
  const std::string data_before = slurp(path("t.dat"));
  const std::string index_before = bytes();
  const std::string journal = slurp(path("t.jnl"));
  auto last_entry = [&] {
    unsigned char rec[RECLEN];
    GETREC(data, 200, rec);
    return base::get_i32(rec + 4);
  };

  EXPECT_EQ(preview_journal(j, false), JournalFound::committed);
  EXPECT_EQ(refresh_file(data), 201);
  EXPECT_EQ(last_entry(), 199);
  abandon_step(j);
  EXPECT_EQ(refresh_file(data), 101);
  EXPECT_EQ(slurp(path("t.dat")), data_before);
  EXPECT_EQ(bytes(), index_before);
  EXPECT_EQ(slurp(path("t.jnl")), journal);

  EXPECT_EQ(recover_journal_for_rebuild(j), JournalFound::committed);
  EXPECT_EQ(bytes(), index_before);
  EXPECT_EQ(refresh_file(data), 201);
  EXPECT_EQ(last_entry(), 199);
  JOURNAL next_process;
  ASSERT_TRUE(open_journal(next_process, path("t.jnl"), data, ix.DATAF));
  EXPECT_EQ(recover_journal(next_process), JournalFound::none);
  EXPECT_EQ(bytes(), index_before);
  close_journal(next_process);
}

// Damage, unlike a torn last entry, loses commits: a first lock and a
// running node stop on it, and the repair's salvage keeps every whole entry
// still in the file.
TEST_F(JournalTest, ADamagedJournalStopsTheNodeAndTheSalvageKeepsEveryWholeEntry) {
  const std::string data_before = slurp(path("t.dat"));
  const std::string index_before = bytes();
  add_step(0, 50);
  const std::uint32_t second = j.committed_end;
  add_step(50, 100);
  add_step(100, 150);
  const std::string journal = slurp(path("t.jnl"));
  ASSERT_GE(journal.size(), CHECKPOINT_AT);

  struct Case {
    const char* name;
    std::function<std::string(std::string)> change;
    std::size_t kept;         // whole entries the salvage finds
    int kept_from, kept_to;   // the records they hold
  };
  const std::vector<Case> cases = {
      {"cut to 10 bytes", [](std::string s) { return s.substr(0, 10); }, 0, 0, 0},
      {"header zeroed", [](std::string s) { return s.replace(0, 16, 16, '\0'); }, 3, 0, 150},
      {"cut within the second entry", [&](std::string s) { return s.substr(0, second + 100); }, 1,
       0, 50},
      {"the first entry's middle zeroed", [&](std::string s) { return s.replace(100, 64, 64, '\0'); },
       2, 50, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string changed = c.change(journal);
    std::filesystem::resize_file(path("t.jnl"), 0);
    ::pwrite(j.fd, changed.data(), changed.size(), 0);
    std::filesystem::resize_file(path("t.dat"), 0);
    std::filesystem::resize_file(file(), 0);
    ::pwrite(data.F.fd, data_before.data(), data_before.size(), 0);
    ::pwrite(ix.DATAF.F.fd, index_before.data(), index_before.size(), 0);
    EXPECT_FALSE(journal_damage(j).empty());
    expect_fatal([&] { first_lock(); }, "1006");
    EXPECT_EQ(salvage_journal(j, true), c.kept);
    EXPECT_EQ(journal_damage(j), "");
    EXPECT_EQ(first_lock(), JournalFound::none);
    // Record n + 1 was added for n (the index may lack pages of lost
    // entries: the repair rebuilds it from the records).
    for (int n = c.kept_from; n < c.kept_to; n += 7) EXPECT_EQ(record_value(n + 1), n) << n;
  }

  // A running node that finds the header gone stops too.
  add_step(150, 160);
  std::filesystem::resize_file(path("t.jnl"), 10);
  expect_fatal([&] { begin_step(j); }, "1006");
}

// The data file cut short under a running node (its header gone from the
// disk): a refresh and a checkpoint stop the node, and nothing is written
// back into the file without its header.
TEST_F(JournalTest, ADataFileThatLostItsHeaderIsNeverWrittenBack) {
  add_step(0, 20);
  std::filesystem::resize_file(path("t.dat"), 0);
  expect_fatal([&] { refresh_file(data); }, "1006");
  expect_fatal([&] { checkpoint_journal(j); }, "1006");
  expect_fatal([&] { first_lock(); }, "1006");
  EXPECT_EQ(slurp(path("t.dat")), "");
}

TEST_F(JournalTest, ACompleteJournalMadeForOtherFilesIsAFatalError) {
  add_step(0, 10);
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
