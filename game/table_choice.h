#pragma once
// Which table a caller may sit at: a table in play with a free seat, by the
// digit of its number ('0' for table 10), or the lowest-numbered table
// nobody sits at, with N. A quiet casino, where nobody plays anywhere but
// at table 1 and table 1 has a free seat, asks nothing: its callers go to
// table 1, as in a casino with one table.

#include <cstdint>
#include <vector>

#include "store/casino_floor.h"

namespace game {

struct TableChoice {
  std::vector<std::uint8_t> joinable;  // tables in play with a free seat
  std::uint8_t new_table = 0;          // the lowest empty table; 0 = all ten in play
};

TableChoice table_choice(const std::vector<store::TableInPlay>& tables);

// True when the caller goes to table 1 without being shown the tables.
bool quiet_casino(const std::vector<store::TableInPlay>& tables);

// The key that chooses a table in play.
char table_key_of(std::uint8_t table);

// The table `key` chooses (either case); 0 when it chooses none.
std::uint8_t chosen_table(const TableChoice& choice, char key);

}  // namespace game
