/*
 * Seats players at three tables of a test store and checks the floor list and the limits against
 * them. The master record is added before its limits are changed, and the list is read again after
 * a table empties.
 */
#include "store/casino_floor.h"

#include <gtest/gtest.h>

#include "store/keys.h"
#include "store/master.h"
#include "store/store_fixture.h"
#include "store/tables.h"

namespace store {
namespace {

using CasinoFloorTest = testing::StoreTest;

// A failed ASSERT_TRUE leaves this helper only; the calling test runs on.
void sit(int table, std::int16_t player) {
  std::uint8_t seat = 0;
  bool ok = false;
  GAMESEAT(table_key(table), player, seat, ok);
  ASSERT_TRUE(ok) << table << " " << player;
}

TEST_F(CasinoFloorTest, ListsEachTableWithPlayersItsSeatsAndItsOwnLimit) {
  EXPECT_TRUE(tables_in_play().empty()) << "no table record, no master record";
  GAMEREC master;
  ADDMASTREC(master);
  UPLIMITMASTER(3, 500);
  UPLIMITMASTER(10, 10000);
  for (std::int16_t player = 1; player <= 5; ++player) sit(1, player);
  sit(3, 6);
  sit(3, 7);
  sit(10, 8);
  // No limit was set for table 1, so its 100 comes from the new master record.
  const std::vector<TableInPlay> expected{{1, 5, 100}, {3, 2, 500}, {10, 1, 10000}};
  EXPECT_EQ(tables_in_play(), expected);
  EXPECT_EQ(table_limit(3, 1), 500);
  EXPECT_EQ(table_limit(11, 1), 1) << "no such table";

  // The last player of table 3 leaves: the table is gone from the floor.
  GIVEUPSEAT(table_key(3), 6);
  GIVEUPSEAT(table_key(3), 7);
  const std::vector<TableInPlay> after{{1, 5, 100}, {10, 1, 10000}};
  EXPECT_EQ(tables_in_play(), after);
}

}  // namespace
}  // namespace store
