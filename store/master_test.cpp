/*
 * Runs the master record operations against the fixture's table file and rereads the record after
 * each change. The cases cover a missing record, numbers issued in sequence, limits changed one at
 * a time and a second record under the same key.
 */
#include "store/master.h"

#include <gtest/gtest.h>

#include "store/keys.h"
#include "store/store_fixture.h"
#include "store/tables.h"

namespace store {
namespace {

using MasterTest = testing::StoreTest;

GAMEREC master() {
  GAMEREC rec;
  INITGAME(rec);
  bool found = false;
  GETMASTREC(rec, found);
  EXPECT_TRUE(found);
  return rec;
}

TEST_F(MasterTest, AMissingMasterRecordIsMadeWithCountZeroAndLimitsOfOneHundred) {
  GAMEREC rec;
  INITGAME(rec);
  bool found = true;
  GETMASTREC(rec, found);
  EXPECT_FALSE(found);
  // 77 is a marker: it must survive the failed call.
  std::int16_t number = 77;
  bool ok = true;
  UPMASTER(number, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(number, 77);

  ADDMASTREC(rec);
  EXPECT_EQ(state.GAME.SIZE, 2);
  rec = master();
  EXPECT_EQ(rec.CODENO, MASTERKEY);  // found by the two-blank search key
  EXPECT_EQ(master_count(rec), 0);
  for (int t = 1; t <= MASTERTABLES; ++t) EXPECT_EQ(master_limit(rec, t), 100) << t;

  UPMASTER(number, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(number, 1);
  UPMASTER(number, ok);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(master_count(rec = master()), 2);
  expect_sound();
}

TEST_F(MasterTest, ALimitChangeTouchesOnlyItsTable) {
  GAMEREC rec;
  ADDMASTREC(rec);
  std::int16_t number = 0;
  bool ok = false;
  UPMASTER(number, ok);
  // The snapshot is taken with a count of 1, so a limit change that reset the count would show.
  const auto before = encode(master());

  UPLIMITMASTER(1, 500);
  const auto after = encode(master());
  // 500 is 0x01F4, so byte 16 holds 244 and byte 17 holds 1.
  EXPECT_EQ(after[16], 500 & 0xFF);
  EXPECT_EQ(after[17], 500 >> 8);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i == 16 || i == 17) continue;
    EXPECT_EQ(after[i], before[i]) << "byte " << i;
  }
  UPLIMITMASTER(10, 10000);
  EXPECT_EQ(master_limit(master(), 10), 10000);
  EXPECT_EQ(master_limit(master(), 1), 500);
}

TEST_F(MasterTest, ASecondMasterRecordIsRefusedAndTheFirstStays) {
  GAMEREC first;
  ADDMASTREC(first);
  // 300 differs from the starting limit of 100, which tells the first record from a replacement.
  UPLIMITMASTER(1, 300);
  GAMEREC second;
  ADDMASTREC(second);
  EXPECT_EQ(master_limit(master(), 1), 300);
  expect_sound();
}

}  // namespace
}  // namespace store
