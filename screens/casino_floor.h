#pragma once
// The casino's tables, for a caller choosing where to sit when tables are
// in play: each table's number, seats taken and limit, and the key that
// chooses it; the lowest empty table, when one is left, opens with N.

#include <cstdint>
#include <vector>

namespace screens {

struct FloorTable {
  std::uint8_t table = 0;
  std::uint8_t seats_taken = 0;
  std::int16_t limit = 0;
  char key = 0;  // chooses the table; 0 = full
};

// `new_table`: the empty table N opens (0 = none), with its limit. No key
// at all: every table is full, and the caller is told so afterwards.
void SHOWFLOORA(const std::vector<FloorTable>& tables, std::uint8_t new_table,
                std::int16_t new_limit);
void SHOWFLOORR(const std::vector<FloorTable>& tables, std::uint8_t new_table,
                std::int16_t new_limit);

}  // namespace screens
