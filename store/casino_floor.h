#pragma once
// The casino's tables as a caller about to sit down sees them: every table
// that has players, with its seats taken and its limit. A table has a
// record only while somebody sits at it (tables.h), so the tables without
// one are the empty tables a caller may open.

#include <cstdint>
#include <vector>

namespace store {

struct TableInPlay {
  std::uint8_t table = 0;        // 1..MASTERTABLES
  std::uint8_t seats_taken = 0;  // 1..SEATS
  std::int16_t limit = 0;        // the master record's limit of the table

  bool operator==(const TableInPlay&) const = default;
};

// Tables in play, by table number: every table read in one locked step,
// read again when seats of nodes that are gone had to be freed. A hint for
// the caller's choice: the seat is decided again when it is taken.
std::vector<TableInPlay> tables_in_play();

// The limit of `table` kept in the master record; `fallback` when there is
// no master record.
std::int16_t table_limit(std::uint8_t table, std::int16_t fallback);

}  // namespace store
