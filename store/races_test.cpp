// Races between real processes on one game directory: the region lock only
// means something between processes, so every node here is a forked child
// that opens the files itself, waits at a common start line and reports
// through its exit code.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "store/chat_store.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/master.h"
#include "store/players.h"
#include "store/stamps.h"
#include "store/store_fixture.h"
#include "store/tables.h"

namespace store {
namespace {

const KEY1 T1 = table_key(1);

using RacesTest = testing::StoreTest;

// A node signing in as a new caller would: it makes the master record when
// it misses it, takes a number and adds its player record. Returns the
// number, or 200 and up when a step failed.
int enrol_new_caller(int i) {
  GAMEREC master;
  INITGAME(master);
  bool found = false;
  GETMASTREC(master, found);
  if (!found) {
    ADDMASTREC(master);
    GETMASTREC(master, found);
  }
  std::int16_t number = 0;
  bool ok = false;
  UPMASTER(number, ok);
  if (!found || !ok) return 200;
  PLAYERREC rec;
  INITPLAYER(rec);
  rec.NUMBER = number;
  IN100(number, rec.CODENO);
  rec.NAME = "CALLER " + std::to_string(i);
  rec.MONEY = 100;
  ADDPLAYER(rec, ok);
  return ok ? number : 201;
}

// Every node got a distinct number 1..n and its record is there.
void expect_enrolled(const std::vector<int>& numbers) {
  const int n = static_cast<int>(numbers.size());
  std::vector<int> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(n);
  for (int k = 1; k <= n; ++k) expected[k - 1] = k;
  EXPECT_EQ(sorted, expected);

  GAMEREC master;
  bool found = false;
  GETMASTREC(master, found);
  EXPECT_EQ(master_count(master), n);
  for (int i = 0; i < n; ++i) {
    KEY2 key;
    IN100(static_cast<std::int16_t>(numbers[i]), key);
    PLAYERREC rec;
    FINDPLAYER(key, rec, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(rec.NUMBER, numbers[i]);
    EXPECT_EQ(rec.NAME, "CALLER " + std::to_string(i));
  }
}

TEST_F(RacesTest, TwentyNodesEnrollingAtOnceGetTheNumbersOneToTwenty) {
  expect_enrolled(run_nodes(20, enrol_new_caller));
  expect_sound();
}

TEST_F(RacesTest, NodesStartingTogetherOnAFreshInstallShareOneSetOfFiles) {
  // No node may empty a file that another has just made and begun to fill.
  close_all();
  std::filesystem::remove_all(dir_ / "DATA");
  std::filesystem::create_directory(dir_ / "DATA");
  expect_enrolled(run_nodes(8, enrol_new_caller));
  expect_sound();
}

TEST_F(RacesTest, EightNodesSeatingAtOnceFillFiveSeatsAndRefuseThree) {
  // A seated node that ended before the others had tried would leave a
  // dead seat for a later one to free: all run on until all have tried.
  auto* tried = static_cast<std::atomic<int>*>(::mmap(
      nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(tried, MAP_FAILED);
  new (tried) std::atomic<int>(0);
  const std::vector<int> seats = run_nodes(8, [tried](int i) {
    std::uint8_t seat = 9;
    bool ok = false;
    GAMESEAT(T1, static_cast<std::int16_t>(100 + i), seat, ok);
    ++*tried;
    while (*tried < 8) ::usleep(1000);
    return ok ? seat : seat == 0 ? 0 : 99;
  });
  ::munmap(tried, sizeof(std::atomic<int>));
  std::multiset<int> taken(seats.begin(), seats.end());
  EXPECT_EQ(taken, (std::multiset<int>{0, 0, 0, 1, 2, 3, 4, 5}));

  GAMEREC rec;
  bool found = false;
  FINDGAME(T1, rec, found);
  ASSERT_TRUE(found);
  for (int i = 0; i < 8; ++i) {
    if (seats[i] == 0) continue;
    EXPECT_EQ(rec.CHAIRS[seats[i]], 100 + i) << "node " << i;
  }
  expect_sound();
}

TEST_F(RacesTest, SixNodesEndingOnePhaseAtOnceMoveItOnce) {
  std::uint8_t seat = 0;
  bool ok = false;
  for (std::int16_t p = 1; p <= 5; ++p) GAMESEAT(T1, p, seat, ok);
  const std::int32_t today = DATESTAMP2();
  locked_step(state.GAME, SizeRefresh::none, Flush::if_changed, [&](LockedSet& t) {
    GAMEREC rec;
    ASSERT_TRUE(t.find_read(T1, rec));
    rec.FUNC = 3;
    rec.BETS.items = {10, 20, 30, 40, 50};
    rec.SAVEACT.items = {1, 1, 1, 1, 1};
    rec.IMPULSE[1] = 100;  // long past
    rec.IMPULSE[2] = today;
    t.write(rec);
  });

  // Every node ends phase 3, then takes its own seat out of the round. A
  // move made from a copy read before another node's change would bring
  // that seat's bet back.
  const std::vector<int> codes = run_nodes(6, [today](int i) {
    IMPULSEUPDATE(T1, 3, false, 1000 + i, today);
    bool ok = true;
    if (i < 5) UPGAMENOBET(T1, static_cast<std::uint8_t>(i + 1), 4, ok);
    return ok ? 0 : 1;
  });
  EXPECT_EQ(codes, std::vector<int>(6, 0));

  GAMEREC rec;
  bool found = false;
  FINDGAME(T1, rec, found);
  EXPECT_EQ(rec.FUNC, 4);
  EXPECT_GE(rec.IMPULSE[4], 1000);
  EXPECT_LE(rec.IMPULSE[4], 1005);
  EXPECT_EQ(rec.IMPULSE[1], rec.IMPULSE[4] + 3 * 5 + 15);
  EXPECT_EQ(rec.BETS, DAT5III{});
  EXPECT_EQ(rec.SAVEACT, DAT5BBB{});
  EXPECT_EQ(rec.ACTIONS, DAT5BBB{});
  expect_sound();
}

// Both lines of every message carry the same text, so a reader that ever
// sees them differ has seen parts of two messages.
std::string message(int sender, int k) {
  std::string text = "node " + std::to_string(sender) + " message " + std::to_string(k);
  return text.append(21 - text.size(), '.');
}

TEST_F(RacesTest, ChatReadersSeeWholeMessagesWhileSeveralNodesSend) {
  WRITEFIRSTCHAT();  // pair 1 -> 2 starts at counter 1
  constexpr int SENDERS = 3;
  constexpr int MESSAGES = 40;
  const std::vector<int> codes = run_nodes(SENDERS + 1, [](int i) {
    if (i < SENDERS) {
      for (int k = 0; k < MESSAGES; ++k) {
        SENDCHAT(1, 1, 2, message(i, k), message(i, k));
        SENDCHAT(1, 3, 4, message(i, k), message(i, k));  // a pair made by the race
      }
      return 0;
    }
    const std::uint8_t last = 1 + SENDERS * MESSAGES;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < give_up) {
      for (std::uint8_t from : {1, 3}) {
        CHATREC rec;
        bool found = false;
        FINDCHATLOCK(rec, 1, from, static_cast<std::uint8_t>(from + 1), found);
        if (found && rec.LINE1 != rec.LINE2) return 1;
        if (from == 1 && rec.FLAG1 == last) return 0;
      }
    }
    return 2;  // never saw the last message
  });
  EXPECT_EQ(codes, std::vector<int>(SENDERS + 1, 0));

  CHATREC rec;
  bool found = false;
  FINDCHATLOCK(rec, 1, 1, 2, found);
  EXPECT_EQ(rec.FLAG1, 1 + SENDERS * MESSAGES);  // no message lost its count
  FINDCHATLOCK(rec, 1, 3, 4, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(rec.LINE1, rec.LINE2);
  expect_sound();
}

}  // namespace
}  // namespace store
