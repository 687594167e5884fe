#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "keyed/status.h"
#include "store/casino_floor.h"
#include "store/heartbeat.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/seat_liveness.h"
#include "store/store_fixture.h"
#include "store/tables.h"

namespace store {
namespace {

const KEY1 T1 = table_key(1);

class DeadSeatsTest : public testing::StoreTest {
 protected:
  void TearDown() override {
    for (pid_t pid : children_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    StoreTest::TearDown();
  }

  // A node of its own that sits `player` down at table 1 and then runs on,
  // doing nothing, until it is killed. Returns its seat.
  std::uint8_t sit_in_child(std::int16_t player) {
    close_all();
    int line[2];
    EXPECT_EQ(::pipe(line), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      open_all();
      std::uint8_t seat = 0;
      bool ok = false;
      GAMESEAT(T1, player, seat, ok);
      (void)!::write(line[1], &seat, 1);
      for (;;) ::pause();
    }
    children_.push_back(pid);
    std::uint8_t seat = 0;
    EXPECT_EQ(::read(line[0], &seat, 1), 1);
    ::close(line[0]);
    ::close(line[1]);
    open_all();
    return seat;
  }

  void kill_child(int signal) {
    ::kill(children_.back(), signal);
    if (signal == SIGKILL) {
      ::waitpid(children_.back(), nullptr, 0);
      children_.pop_back();
    }
  }

  static std::uint8_t sit(std::int16_t player, bool expect_ok = true) {
    std::uint8_t seat = 0;
    bool ok = false;
    GAMESEAT(T1, player, seat, ok);
    EXPECT_EQ(ok, expect_ok) << player;
    return seat;
  }

  static GAMEREC table() {
    GAMEREC rec;
    bool found = false;
    FINDGAME(T1, rec, found);
    EXPECT_TRUE(found);
    return rec;
  }

  static void put_table(const GAMEREC& rec) {
    locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
      ASSERT_TRUE(t.find(T1));
      t.write(rec);
    });
  }

  std::vector<pid_t> children_;
};

// Seats 1 and 3 are this process's players; seat 2 the child's, holding
// the turn of phase 5 with seat 3 waiting.
TEST_F(DeadSeatsTest, AKilledNodesSeatIsFreedAndItsTurnPassedOn) {
  EXPECT_EQ(sit(11), 1);
  EXPECT_EQ(sit_in_child(12), 2);
  EXPECT_EQ(sit(13), 3);
  GAMEREC rec = table();
  rec.FUNC = 5;
  rec.BETS.items = {10, 20, 30, 0, 0};
  rec.SAVEACT.items = {1, 1, 1, 0, 0};
  rec.ACTIONS.items = {0, 2, 1, 0, 0};
  rec.DATA[2] = 7;
  put_table(rec);

  EXPECT_FALSE(FREEDEADSEATS(T1, table())) << "every node still runs";
  kill_child(SIGKILL);
  EXPECT_TRUE(FREEDEADSEATS(T1, table()));

  rec = table();
  EXPECT_EQ(rec.CHAIRS.items, (std::array<std::int16_t, 5>{11, 0, 13, 0, 0}));
  EXPECT_EQ(rec.BETS.items, (std::array<std::int16_t, 5>{10, 0, 30, 0, 0}));
  EXPECT_EQ(rec.SAVEACT.items, (std::array<std::uint8_t, 5>{1, 0, 1, 0, 0}));
  EXPECT_EQ(rec.ACTIONS.items, (std::array<std::uint8_t, 5>{0, 0, 2, 0, 0}));
  EXPECT_EQ(rec.DATA[2], 7) << "its cards stay, as when a player leaves";
  std::int32_t turn = 0;
  IMPULSETIME(4, turn);
  EXPECT_EQ(rec.IMPULSE[1], rec.IMPULSE[4] + turn);
  EXPECT_FALSE(FREEDEADSEATS(T1, rec)) << "freed once";
  expect_sound();
}

// A stopped process is as slow as a node gets: its seat stays, and its
// player cannot sit down twice. Once it is killed he can.
TEST_F(DeadSeatsTest, ASlowNodeKeepsItsSeatUntilItDies) {
  EXPECT_EQ(sit(11), 1);
  EXPECT_EQ(sit_in_child(12), 2);
  kill_child(SIGSTOP);
  EXPECT_FALSE(FREEDEADSEATS(T1, table()));
  EXPECT_EQ(sit(12, false), 2) << "Player already in game.";
  EXPECT_EQ(table().CHAIRS.items, (std::array<std::int16_t, 5>{11, 12, 0, 0, 0}));

  kill_child(SIGKILL);
  EXPECT_EQ(sit(12), 2) << "the dead seat is freed and taken again";
  EXPECT_FALSE(FREEDEADSEATS(T1, table())) << "this process holds 12 now";
  expect_sound();
}

// Nobody else beats at a table whose only player's node died: the next
// player to sit down finds it gone and gets a fresh table.
TEST_F(DeadSeatsTest, ALoneDeadSeatGoesWhenSomeoneSitsDown) {
  EXPECT_EQ(sit_in_child(12), 1);
  GAMEREC rec = table();
  rec.FUNC = 3;
  put_table(rec);
  kill_child(SIGKILL);
  EXPECT_EQ(sit(14), 1);
  rec = table();
  EXPECT_EQ(rec.CHAIRS.items, (std::array<std::int16_t, 5>{14, 0, 0, 0, 0}));
  EXPECT_EQ(rec.FUNC, 0);
  expect_sound();
}

// A caller choosing a table never sees a seat of a gone node as taken.
TEST_F(DeadSeatsTest, TheTablesInPlayLeaveOutTheSeatsOfGoneNodes) {
  EXPECT_EQ(sit(11), 1);
  EXPECT_EQ(sit_in_child(12), 2);
  EXPECT_EQ(tables_in_play(), (std::vector<TableInPlay>{{1, 2, 0}}));
  kill_child(SIGKILL);
  EXPECT_EQ(tables_in_play(), (std::vector<TableInPlay>{{1, 1, 0}}));
  EXPECT_EQ(table().CHAIRS.items, (std::array<std::int16_t, 5>{11, 0, 0, 0, 0}));
  expect_sound();
}

TEST_F(DeadSeatsTest, WithoutLockingNothingIsAsked) {
  EXPECT_EQ(sit(11), 1);
  EXPECT_EQ(sit_in_child(12), 2);
  kill_child(SIGKILL);
  keyed::sf.SHAREOK = false;
  EXPECT_FALSE(FREEDEADSEATS(T1, table()));
  keyed::sf.SHAREOK = true;
  EXPECT_EQ(table().CHAIRS[2], 12);
}

// A node that cannot hold its byte would sit down looking dead to the
// others, who would free its seat while it plays: it ends through the
// fatal report instead, naming the file and the player.
struct LivenessFault {
  const char* name;
  void (*run)();
  const char* status;
};

const LivenessFault kLivenessFaults[] = {
    {"the byte's file cannot be opened",
     [] {
       std::filesystem::create_directory(state.SEATLOCKNM);
       hold_seat_liveness(7);
     },
     "5"},
    {"the lock call fails",
     [] {
       // Every descriptor this process has on the file is swapped for one
       // that reads only, on which a write lock cannot be taken.
       hold_seat_liveness(6);
       const auto file = std::filesystem::canonical(state.SEATLOCKNM);
       const int read_only = ::open(state.SEATLOCKNM.c_str(), O_RDONLY);
       for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
         std::error_code error;
         const int number = std::stoi(fd.path().filename().string());
         if (number != read_only && std::filesystem::read_symlink(fd.path(), error) == file) {
           ::dup2(read_only, number);
         }
       }
       hold_seat_liveness(7);
     },
     "6"},
};

TEST_F(DeadSeatsTest, AByteThatCannotBeHeldForAnyReasonButAnotherHolderIsFatal) {
  for (const LivenessFault& c : kLivenessFaults) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          c.run();
          std::fputs("went on", stderr);
        },
        ::testing::ExitedWithCode(0), std::string("^") + c.status + ": Run Ramvel");
    std::ifstream file("SEFARO.ERR");
    const std::string report{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(report.find(std::string("Error ") + c.status + ": "), std::string::npos) << report;
    EXPECT_NE(report.find("File: " + state.SEATLOCKNM.substr(0, 66)), std::string::npos) << report;
    EXPECT_NE(report.find("Record: 7"), std::string::npos) << report;
    std::filesystem::remove("SEFARO.ERR");
    std::filesystem::remove(state.SEATLOCKNM);
  }
}

}  // namespace
}  // namespace store
