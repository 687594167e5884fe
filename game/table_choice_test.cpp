/*
 * Runs one list of table situations through quiet_casino, table_choice and chosen_table, so that
 * the three are checked against the same input. The rows cover no tables, full and open ones, a
 * gap in the numbers and all ten in play. Keys are tried against the choice computed for their own
 * row.
 */
#include "game/table_choice.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct Case {
  const char* what;
  std::vector<store::TableInPlay> tables;
  bool quiet;
  std::vector<std::uint8_t> joinable;
  std::uint8_t new_table;
  std::vector<std::pair<char, std::uint8_t>> keys;  // key -> table chosen
};

TEST(TableChoiceTest, TablesWithAFreeSeatByTheirDigitAndTheLowestEmptyTableByN) {
  std::vector<store::TableInPlay> ten_full;
  for (std::uint8_t t = 1; t <= 10; ++t) ten_full.push_back({t, 5, 100});
  // Copied from the full list so that the two rows differ in table 10 alone, whose fifth seat is
  // freed below.
  std::vector<store::TableInPlay> nine_full_and_ten_open = ten_full;
  nine_full_and_ten_open.back().seats_taken = 4;
  const Case cases[] = {
      {"nobody plays", {}, true, {}, 1, {{'N', 1}, {'1', 0}}},
      {"table 1 full", {{1, 5, 100}}, false, {}, 2, {{'1', 0}, {'n', 2}, {'N', 2}, {'2', 0}}},
      {"table 1 with a free seat", {{1, 4, 100}}, true, {1}, 2, {{'1', 1}, {'N', 2}, {'y', 0}}},
      {"a gap at table 2",
       {{1, 5, 100}, {3, 1, 500}},
       false,
       {3},
       2,
       {{'3', 3}, {'2', 0}, {'N', 2}, {'\x1b', 0}}},
      {"table 2 alone in play", {{2, 1, 100}}, false, {2}, 1, {{'2', 2}, {'N', 1}}},
      {"all ten full", ten_full, false, {}, 0, {{'N', 0}, {'1', 0}, {'0', 0}}},
      {"table 10 by the key 0", nine_full_and_ten_open, false, {10}, 0, {{'0', 10}, {'1', 0}, {'N', 0}}},
  };
  for (const Case& c : cases) {
    const TableChoice choice = table_choice(c.tables);
    EXPECT_EQ(quiet_casino(c.tables), c.quiet) << c.what;
    EXPECT_EQ(choice.joinable, c.joinable) << c.what;
    EXPECT_EQ(choice.new_table, c.new_table) << c.what;
    // A digit counts only for a joinable table: in the gap row '2' gives 0 although table 2 is the
    // new one, which N reaches.
    for (const auto& [key, table] : c.keys) {
      EXPECT_EQ(chosen_table(choice, key), table) << c.what << ": key " << key;
    }
  }
}

}  // namespace
}  // namespace game
