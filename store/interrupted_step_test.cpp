// A node killed at any write of a locked step: for every write of each
// operation below (and with that write torn in half), a child process that
// opened the files itself is killed there; the next process's open must
// find all three sets whole and the change either fully made or not at all.
// The journal makes the step count from its second write on: killed at the
// journal entry's write the change is absent, killed at any later write the
// next open replays it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "keyed/file_io.h"
#include "keyed/page.h"
#include "keyed/page_cache.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/master.h"
#include "store/players.h"
#include "store/record_check.h"
#include "store/store_fixture.h"
#include "store/tables.h"

namespace store {
namespace {

namespace fs = std::filesystem;

const KEY1 T1 = table_key(1);

PLAYERREC player(std::int16_t number) {
  PLAYERREC rec;
  INITPLAYER(rec);
  rec.NUMBER = number;
  IN100(number, rec.CODENO);
  rec.NAME = "PLAYER " + std::to_string(number);
  rec.MONEY = 100 + number;
  return rec;
}

void add_players(int from, int to) {
  for (int n = from; n <= to; ++n) {
    PLAYERREC rec = player(static_cast<std::int16_t>(n));
    bool ok = false;
    ADDPLAYER(rec, ok);
    ASSERT_TRUE(ok) << n;
  }
}

bool has_player(int n) {
  KEY2 key;
  IN100(static_cast<std::int16_t>(n), key);
  PLAYERREC rec;
  bool found = false;
  FINDPLAYER(key, rec, found);
  if (found) {
    EXPECT_EQ(rec, player(static_cast<std::int16_t>(n)));
  }
  return found;
}

void delete_player(int n) {
  KEY2 key;
  IN100(static_cast<std::int16_t>(n), key);
  locked_step(state.PLAYER, SizeRefresh::none, Flush::always, [&](LockedSet& t) {
    if (t.find(key)) t.remove();
  });
}

// Seat 1 of table 1 holds `number`; 0 when the table has no record.
std::int16_t seated() {
  GAMEREC rec;
  bool found = false;
  FINDGAME(T1, rec, found);
  return found ? rec.CHAIRS[1] : 0;
}

keyed::SFPAGE player_root() {
  keyed::SFPAGE root;
  EXPECT_TRUE(keyed::peek_page(state.PLAYER.INDEX, state.PLAYER.INDEX.RR, root));
  return root;
}

struct Interrupted {
  const char* name;
  std::function<void()> before;  // the state the operation starts from
  std::function<void()> operation;
  std::function<bool()> made;    // the change is there (else: as before)
  std::function<bool()> shape;   // the operation did what the case names
};

const Interrupted CASES[] = {
    {"ADDPLAYER", [] { add_players(1, 5); }, [] { add_players(6, 6); },
     [] { return has_player(6); }, [] { return has_player(5); }},
    {"GAMESEAT making the table",
     [] {
       GAMEREC master;
       ADDMASTREC(master);
     },
     [] {
       std::uint8_t seat = 0;
       bool ok = false;
       GAMESEAT(T1, 7, seat, ok);
     },
     [] { return seated() == 7; }, [] { return true; }},
    {"GIVEUPSEAT deleting the table",
     [] {
       std::uint8_t seat = 0;
       bool ok = false;
       GAMESEAT(T1, 7, seat, ok);
     },
     [] { GIVEUPSEAT(T1, 7); }, [] { return seated() == 0; }, [] { return true; }},
    {"ADDPLAYER splitting the root (103rd key)", [] { add_players(1, 102); },
     [] { add_players(103, 103); }, [] { return has_player(103); },
     [] { return player_root().ITEMSONPAGE == 1 && player_root().BCKWPAGEREF != 0; }},
    {"deleting a key merges the two leaves into the root", [] { add_players(1, 103); },
     [] { delete_player(1); }, [] { return !has_player(1); },
     [] { return player_root().BCKWPAGEREF == 0 && has_player(103); }},
};

class InterruptedStepTest : public testing::StoreTest,
                            public ::testing::WithParamInterface<Interrupted> {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    keyed::sf.durable_commits = false;  // a killed process loses nothing the system holds
  }

  // As the sysop's check sees them: whole records only, every set sound
  // down to the record fields.
  static void expect_whole() {
    const std::pair<FileSet*, RecordFaults> sets[] = {{&state.GAME, table_record_faults},
                                                      {&state.PLAYER, player_record_faults},
                                                      {&state.CHAT, chat_record_faults}};
    for (const auto& [set, record_faults] : sets) {
      EXPECT_EQ(check_set(*set, record_faults), std::vector<std::string>{}) << set->FILENM;
      EXPECT_EQ(fs::file_size(set->FILENM) % set->FILE.F.reclen, 0u) << set->FILENM;
      EXPECT_EQ(fs::file_size(set->INDEXNM) % set->INDEX.DATAF.F.reclen, 0u) << set->INDEXNM;
    }
  }

  fs::path data() const { return dir_ / "DATA"; }
  fs::path saved() const { return dir_ / "saved"; }

  static void copy_dir(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to);
  }

  // Runs the operation in a child with its own open files, killed at its
  // n-th write, the checkpoint of its leaving included. False when the
  // child finished with fewer writes.
  bool killed_at(long n, bool torn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      open_all();
      keyed::kill_at_write(n, torn);
      GetParam().operation();
      close_all();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return false;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    return true;
  }
};

TEST_P(InterruptedStepTest, TheNextOpenFindsTheFilesWholeAndTheChangeMadeOnceOrNotAtAll) {
  const Interrupted& c = GetParam();
  c.before();
  ASSERT_FALSE(c.made());
  close_all();
  copy_dir(data(), saved());
  for (bool torn : {false, true}) {
    long n = 1;
    for (;; ++n) {
      SCOPED_TRACE((torn ? "torn write " : "killed before write ") + std::to_string(n));
      copy_dir(saved(), data());
      if (!killed_at(n, torn)) break;
      open_all();
      expect_whole();
      EXPECT_EQ(c.made(), n > 1);  // write 1: the journal's entry with its end mark
      close_all();
    }
    // At least the entry, and one image and the new generation's header
    // written as the node leaves.
    EXPECT_GE(n - 1, 3) << "the operation wrote too little to be a journaled step";
  }
  open_all();  // after the uninterrupted run
  expect_whole();
  EXPECT_TRUE(c.made());
  EXPECT_TRUE(c.shape());
}

INSTANTIATE_TEST_SUITE_P(Operations, InterruptedStepTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace store
