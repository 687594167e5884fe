// tolvcheck's check and repair on a table of damaged game directories:
// each damage is reported; the index cases are mended by the repair, with
// the old index kept; the data-file cases are left as they are. Then the
// program itself: its report and exit codes.

#include "check/file_set_check.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "base/le_bytes.h"
#include "keyed/file_io.h"
#include "store/chat_record.h"
#include "store/chat_store.h"
#include "store/game_record.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/master.h"
#include "store/player_record.h"
#include "store/players.h"
#include "store/store_fixture.h"
#include "store/tables.h"

namespace check {
namespace {

namespace fs = std::filesystem;
using store::state;

constexpr int PLAYERS = 110;  // a player index of three pages: root and two leaves

store::PLAYERREC player(int number) {
  store::PLAYERREC rec;
  store::INITPLAYER(rec);
  rec.NUMBER = static_cast<std::int16_t>(number);
  store::IN100(rec.NUMBER, rec.CODENO);
  rec.NAME = "PLAYER " + std::to_string(number);
  return rec;
}

std::string key_of(int number) {
  std::string key;
  store::IN100(static_cast<std::int16_t>(number), key);
  return key;
}

SetSpec spec_of(store::FileSet& set) {
  if (&set == &state.GAME) return {&set, store::GAMEREC::SIZE, 1, store::table_record_faults};
  if (&set == &state.PLAYER) return {&set, store::PLAYERREC::SIZE, 2, store::player_record_faults};
  return {&set, store::CHATREC::SIZE, 3, store::chat_record_faults};
}

// Reads or writes bytes of a file in place.
std::string read_bytes(const std::string& file, long at, std::size_t n) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(at);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  return s;
}
void write_bytes(const std::string& file, long at, const std::string& bytes) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
std::string le32(std::int32_t v) {
  unsigned char b[4];
  base::put_i32(b, v);
  return std::string(reinterpret_cast<char*>(b), 4);
}

void truncate_by(const std::string& file, std::uintmax_t bytes) {
  fs::resize_file(file, fs::file_size(file) - bytes);
}

void delete_player(int number) {
  store::locked_step(state.PLAYER, store::SizeRefresh::none, store::Flush::always,
                     [&](store::LockedSet& t) {
                       if (t.find(key_of(number))) t.remove();
                     });
}

void delete_players_5_and_9() {
  delete_player(5);
  delete_player(9);
}

// After delete_players_5_and_9, the free chain 9 -> 5 -> end made a cycle:
// 5 -> 9.
void free_chain_cycle() {
  const std::string file = state.PLAYER.FILENM;
  const std::int32_t head = base::get_i32(
      reinterpret_cast<const unsigned char*>(read_bytes(file, 0, 4).data()));
  const std::int32_t next = base::get_i32(reinterpret_cast<const unsigned char*>(
      read_bytes(file, head * store::PLAYERREC::SIZE, 4).data()));
  write_bytes(file, next * store::PLAYERREC::SIZE, le32(head));
}

// The first two keys of page 1 (a leaf) trade places.
void keys_out_of_order() {
  const std::string file = state.PLAYER.INDEXNM;
  const long page = keyed::page_length(2);
  const long item1 = page + keyed::PAGEOVERHEAD + 9;
  const long item2 = item1 + 2 + keyed::ITEMOVERHEAD;
  const std::string a = read_bytes(file, item1, 2);
  const std::string b = read_bytes(file, item2, 2);
  write_bytes(file, item1, b);
  write_bytes(file, item2, a);
}

void orphan_record() {
  store::locked_step(state.PLAYER, store::SizeRefresh::after, store::Flush::always,
                     [](store::LockedSet&) {
                       const auto image = store::encode(player(200));
                       std::int32_t recno = 0;
                       keyed::ADDREC(state.PLAYER.FILE, recno, image.data());
                     });
}

void face_out_of_range(int number) {
  bool ok = false;
  store::change_face(key_of(number), 99, ok);
}

constexpr int KILLED_ADDING = PLAYERS + 1;

// A node that opened the files itself is killed while adding a player,
// just before its n-th write, or, when the step writes fewer, after it:
// write 1 is the journal entry with the end mark after it, so from n = 2 on
// the step counts, though only the journal holds it. With
// `torn` the entry is then damaged, as a power cut during its sync would
// leave it: the step is lost.
void killed_adding_a_player(long n, bool torn = false) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    store::OPENDATABASE1(state.NEWYES);
    store::OPENDATABASE2(state.NEWYES);
    store::OPENDATABASE3(state.NEWYES);
    keyed::kill_at_write(n, false);
    store::PLAYERREC rec = player(KILLED_ADDING);
    bool ok = false;
    store::ADDPLAYER(rec, ok);
    ::raise(SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  if (torn) {
    const std::string journal = state.PLAYER.JOURNALNM;
    // The entries run from the header to the first end mark.
    const auto end = static_cast<long>(read_bytes(journal, 0, 1 << 16).find("JNLENDS."));
    write_bytes(journal, end - 1, "X");  // the commit marker's last letter
  }
}

struct Damage {
  const char* name;
  store::FileSet* set;
  std::function<void()> with_files_open;  // damage done through the store
  std::function<void()> on_closed_files;  // damage done to the bytes
  const char* fault;
  bool mended;  // by the repair
  const char* journal = nullptr;  // what the check says of a dead node's torn journal entry
  bool step_made = false;         // a dead node's step, found by the repair in the journal
};

const Damage DAMAGES[] = {
    {"truncated data file", &state.PLAYER, nullptr, [] { truncate_by(state.PLAYER.FILENM, 50); },
     "Player.dat ends in a partial record: 76 bytes after record", false},
    {"wrong record length", &state.CHAT, nullptr,
     [] { write_bytes(state.CHAT.FILENM, 12, std::string("\x38\x00", 2)); },
     "Chat.dat holds records of 56 bytes, not 55", false},
    {"free-chain cycle", &state.PLAYER, delete_players_5_and_9, free_chain_cycle,
     "free chain passes record", false},
    {"record field out of range", &state.PLAYER, [] { face_out_of_range(7); }, nullptr,
     "FACEID is 99", false},
    {"keys out of order", &state.PLAYER, nullptr, keys_out_of_order, "is out of key order", true},
    {"orphan record", &state.PLAYER, orphan_record, nullptr, "has no key", true},
    {"index missing", &state.GAME, nullptr, [] { fs::remove(state.GAME.INDEXNM); },
     "Jack1.IX is missing", true},
    {"truncated index", &state.PLAYER, nullptr, [] { truncate_by(state.PLAYER.INDEXNM, 100); },
     "Player.IX ends in a partial page", true},
    {"index missing, a dead node's finished step in the journal", &state.PLAYER, nullptr,
     [] {
       killed_adding_a_player(2);
       fs::remove(state.PLAYER.INDEXNM);
     },
     "Player.IX is missing", true, nullptr, true},
    {"index missing, a dead node's unfinished step in the journal", &state.PLAYER, nullptr,
     [] {
       killed_adding_a_player(2, true);
       fs::remove(state.PLAYER.INDEXNM);
     },
     "Player.IX is missing", true, "is pending; the repair drops it", false},
    {"index missing, a dead node's step over a free record in the journal", &state.PLAYER,
     [] {
       store::PLAYERREC rec = player(KILLED_ADDING + 1);
       bool ok = false;
       store::ADDPLAYER(rec, ok);
       delete_player(KILLED_ADDING + 1);
     },
     [] {
       killed_adding_a_player(3);
       fs::remove(state.PLAYER.INDEXNM);
     },
     "Player.IX is missing", true, nullptr, true},
    {"index of another page length, a dead node's finished step in the journal", &state.PLAYER,
     nullptr,
     [] {
       killed_adding_a_player(2);
       write_bytes(state.PLAYER.INDEXNM, 12, std::string("\x10\x00", 2));
     },
     "Player.IX holds pages of 16 bytes", true, nullptr, true},
};

// Damage to the bytes comes long after the journal entries that wrote them
// were checkpointed: entries still there would be replayed over it at the
// check's first lock.
void forget_journals() {
  for (const store::FileSet* set : {&state.GAME, &state.PLAYER, &state.CHAT}) {
    fs::remove(set->JOURNALNM);
  }
}

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class FileSetCheckTest : public store::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    keyed::sf.durable_commits = false;
    store::WRITEFIRSTCHAT();
    store::GAMEREC master;
    store::ADDMASTREC(master);
    for (int n = 1; n <= PLAYERS; ++n) {
      store::PLAYERREC rec = player(n);
      bool ok = false;
      store::ADDPLAYER(rec, ok);
    }
    std::uint8_t seat = 0;
    bool ok = false;
    store::GAMESEAT(store::table_key(1), 3, seat, ok);
    close_all();
    fs::copy(dir_ / "DATA", dir_ / "sound");
  }

  void restore() {
    fs::remove_all(dir_ / "DATA");
    fs::copy(dir_ / "sound", dir_ / "DATA");
  }

  // Every file of the game's DATA folder, by name.
  std::map<std::string, std::string> data_folder() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_ / "DATA")) {
      files[entry.path().filename().string()] = slurp(entry.path().string());
    }
    return files;
  }

  bool has_player(int number) {
    open_all();
    store::PLAYERREC rec;
    bool found = false;
    store::FINDPLAYER(key_of(number), rec, found);
    close_all();
    return found;
  }

  // Every player but the ones deleted, the master and the table are found.
  void expect_records_found() {
    open_all();
    for (int n = 1; n <= PLAYERS; ++n) {
      store::PLAYERREC rec;
      bool found = false;
      store::FINDPLAYER(key_of(n), rec, found);
      EXPECT_TRUE(found) << n;
    }
    store::GAMEREC rec;
    bool found = false;
    store::GETMASTREC(rec, found);
    EXPECT_TRUE(found);
    store::FINDGAME(store::table_key(1), rec, found);
    EXPECT_TRUE(found);
    close_all();
  }
};

TEST_F(FileSetCheckTest, EachDamageIsReportedAndTheIndexCasesAreRepaired) {
  for (store::FileSet* set : {&state.GAME, &state.PLAYER, &state.CHAT}) {
    const SetReport report = check_file_set(spec_of(*set));
    EXPECT_EQ(report.faults, std::vector<std::string>{}) << set->FILENM;
  }
  for (const Damage& d : DAMAGES) {
    SCOPED_TRACE(d.name);
    restore();
    if (d.with_files_open) {
      open_all();
      d.with_files_open();
      close_all();
    }
    if (d.on_closed_files) {
      forget_journals();
      d.on_closed_files();
    }
    const SetSpec spec = spec_of(*d.set);
    const auto files_before = data_folder();
    const SetReport found = check_file_set(spec);
    EXPECT_EQ(data_folder(), files_before) << "the check changed a file";
    EXPECT_TRUE(mentions(found.faults, d.fault)) << ::testing::PrintToString(found.faults);
    EXPECT_EQ(found.repairable, d.mended);
    if (d.journal) {
      EXPECT_TRUE(mentions(found.notes, d.journal)) << ::testing::PrintToString(found.notes);
    }

    const std::string data_before = slurp(d.set->FILENM);
    const bool had_index = fs::exists(d.set->INDEXNM);
    const std::string index_before = had_index ? slurp(d.set->INDEXNM) : "";
    const SetReport repaired = repair_file_set(spec);
    if (!d.step_made) {
      EXPECT_EQ(slurp(d.set->FILENM), data_before);
    }
    if (d.journal) {
      EXPECT_TRUE(mentions(repaired.notes, "was dropped")) << ::testing::PrintToString(repaired.notes);
    }
    if (d.journal || d.step_made) {
      EXPECT_EQ(has_player(KILLED_ADDING), d.step_made);
    }
    if (!d.mended) {
      EXPECT_TRUE(mentions(repaired.faults, d.fault));
      EXPECT_EQ(slurp(d.set->INDEXNM), index_before);
      continue;
    }
    EXPECT_EQ(repaired.faults, std::vector<std::string>{});
    EXPECT_TRUE(mentions(repaired.notes, "rebuilt from"));
    if (had_index) {
      EXPECT_EQ(slurp(d.set->INDEXNM + ".bak"), index_before);
    }
    expect_records_found();
  }
}

// A sound set but for a dead node's journal: the check finds the set as
// the journal's replay would leave it and changes nothing; the repair
// settles the journal and rebuilds nothing. Only a torn entry is worth a
// note.
TEST_F(FileSetCheckTest, TheCheckOnlyLooksAtADeadNodesJournalAndTheRepairSettlesIt) {
  struct Case {
    long killed_at;
    bool torn;
    const char* pending;
    const char* settled;
    bool made;
  };
  const Case cases[] = {
      {2, false, nullptr, nullptr, true},
      {2, true, "is pending; the repair, or the next node to change the files, drops it",
       "was dropped", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.torn);
    restore();
    killed_adding_a_player(c.killed_at, c.torn);
    const auto files_before = data_folder();
    const SetReport found = check_file_set(spec_of(state.PLAYER));
    EXPECT_EQ(data_folder(), files_before) << "the check changed a file";
    EXPECT_EQ(found.faults, std::vector<std::string>{});
    EXPECT_FALSE(found.repairable);
    if (c.pending) {
      EXPECT_TRUE(mentions(found.notes, c.pending)) << ::testing::PrintToString(found.notes);
    } else {
      EXPECT_EQ(found.notes, std::vector<std::string>{});
    }

    const SetReport repaired = repair_file_set(spec_of(state.PLAYER));
    EXPECT_EQ(repaired.faults, std::vector<std::string>{});
    if (c.settled) {
      EXPECT_TRUE(mentions(repaired.notes, c.settled)) << ::testing::PrintToString(repaired.notes);
    } else {
      EXPECT_EQ(repaired.notes, std::vector<std::string>{});
    }
    EXPECT_FALSE(fs::exists(state.PLAYER.INDEXNM + ".bak"));
    EXPECT_EQ(has_player(KILLED_ADDING), c.made);
    expect_records_found();
  }
}

// A journal whose header is gone, with a dead node's commit behind it: the
// check reports it and changes nothing; the repair writes the commit to the
// files and starts the journal over.
TEST_F(FileSetCheckTest, ADamagedJournalIsAFaultAndTheRepairKeepsItsWholeEntries) {
  restore();
  killed_adding_a_player(1000);  // killed once its step is committed
  write_bytes(state.PLAYER.JOURNALNM, 0, std::string(16, '\0'));
  const auto files_before = data_folder();
  const SetReport found = check_file_set(spec_of(state.PLAYER));
  EXPECT_EQ(data_folder(), files_before) << "the check changed a file";
  ASSERT_EQ(found.faults.size(), 1u);
  EXPECT_TRUE(mentions(found.faults, "Player.jnl: its header cannot be read"));

  const SetReport repaired = repair_file_set(spec_of(state.PLAYER));
  EXPECT_EQ(repaired.faults, std::vector<std::string>{});
  EXPECT_TRUE(mentions(repaired.notes, "1 whole entry found in it written to the files"))
      << ::testing::PrintToString(repaired.notes);
  EXPECT_TRUE(has_player(KILLED_ADDING));
  expect_records_found();
}

TEST_F(FileSetCheckTest, AnotherRepairKeepsTheEarlierBackup) {
  forget_journals();
  keys_out_of_order();
  repair_file_set(spec_of(state.PLAYER));
  const std::string first_backup = slurp(state.PLAYER.INDEXNM + ".bak");
  forget_journals();
  keys_out_of_order();
  repair_file_set(spec_of(state.PLAYER));
  EXPECT_EQ(slurp(state.PLAYER.INDEXNM + ".bak"), first_backup);
  EXPECT_TRUE(fs::exists(state.PLAYER.INDEXNM + ".bak2"));
}

// Two nodes enrol players while the check runs again and again: every check
// sees the files between two steps, never in the middle of one.
TEST_F(FileSetCheckTest, TheCheckWhileNodesChangeTheFilesFindsNoFault) {
  std::vector<pid_t> nodes;
  for (int node = 0; node < 2; ++node) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      open_all();
      for (int n = 0; n < 150; ++n) {
        store::PLAYERREC rec = player(1000 + node * 1000 + n);
        bool ok = false;
        store::ADDPLAYER(rec, ok);
        if (n % 3 == 0) delete_player(1000 + node * 1000 + n / 2);
      }
      close_all();
      ::_exit(0);
    }
    nodes.push_back(pid);
  }
  for (int round = 0; round < 30; ++round) {
    const SetReport report = check_file_set(spec_of(state.PLAYER));
    ASSERT_EQ(report.faults, std::vector<std::string>{}) << "round " << round;
  }
  for (pid_t pid : nodes) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(check_file_set(spec_of(state.PLAYER)).faults, std::vector<std::string>{});
}

struct ProgramRun {
  int code;
  std::string out;
};

ProgramRun tolvcheck(const std::string& args) {
  const std::string command = std::string(TOLVCHECK) + " " + args + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ProgramRun run{-1, ""};
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(FileSetCheckTest, TheProgramReportsWithItsExitCodeAndShowsKeysAsPrintableText) {
  const std::string dir = dir_.string();
  ProgramRun run = tolvcheck(dir);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("Player.dat, Player.IX: sound"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("All sound."), std::string::npos);

  open_all();
  orphan_record();
  face_out_of_range(95);  // player 95's key is a blank and DEL
  close_all();
  run = tolvcheck(dir);
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_NE(run.out.find("Player.dat, Player.IX: 2 faults\n"
                         "  ! record 111 has no key\n"
                         "  ! key \" \\x7F\" -> record 95: FACEID is 99, outside 0..60\n"
                         "  tolvcheck --repair rebuilds Player.IX from the records\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find('\x7F'), std::string::npos);

  run = tolvcheck("--repair " + dir);
  EXPECT_EQ(run.code, 1) << run.out;  // the face is not the index's to mend
  EXPECT_NE(run.out.find("  - Player.IX rebuilt from 111 records; the old one was copied to "
                         "Player.IX.bak\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("has no key"), std::string::npos) << run.out;

  EXPECT_EQ(tolvcheck(dir + "/nowhere").code, 2);
  EXPECT_EQ(tolvcheck("--fix " + dir).code, 2);
}

// Player 3 sits at table 1 (SetUp). Nodes never seat one player twice nor a
// number without a record: only damage or a foreign program does.
TEST_F(FileSetCheckTest, EverySeatOfEveryTableIsCheckedAgainstThePlayers) {
  const std::string dir = dir_.string();
  const auto sit = [](int table, std::int16_t player) {
    std::uint8_t seat = 0;
    bool ok = false;
    store::GAMESEAT(store::table_key(table), player, seat, ok);
    ASSERT_TRUE(ok);
  };
  open_all();
  sit(2, 7);
  sit(10, 8);
  close_all();
  ProgramRun run = tolvcheck(dir);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("Seats at the tables: sound\n"), std::string::npos) << run.out;

  open_all();
  sit(10, 7);
  sit(10, 3);
  sit(5, PLAYERS + 1);
  close_all();
  run = tolvcheck(dir);
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_NE(run.out.find("Seats at the tables: 3 faults\n"
                         "  ! Seat 1 of table 5 holds player 111, who has no player record\n"
                         "  ! Player 7 sits at seat 1 of table 2 and at seat 2 of table 10\n"
                         "  ! Player 3 sits at seat 1 of table 1 and at seat 3 of table 10\n"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace check
