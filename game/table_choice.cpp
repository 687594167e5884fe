/*
 * Sorts the tables in play into those with room and the lowest unused number, then matches a
 * keypress against that result.
 */
#include "game/table_choice.h"

#include <algorithm>
#include <cctype>

#include "store/game_record.h"

namespace game {

TableChoice table_choice(const std::vector<store::TableInPlay>& tables) {
  TableChoice choice;
  for (const store::TableInPlay& t : tables) {
    if (t.seats_taken < store::SEATS) choice.joinable.push_back(t.table);
  }
  // new_table doubles as the stop flag: with tables 1 and 3 in play the loop passes 1, sets 2 and
  // ends.
  for (std::uint8_t table = 1; table <= store::MASTERTABLES && choice.new_table == 0; ++table) {
    const bool in_play = std::any_of(tables.begin(), tables.end(),
                                     [&](const store::TableInPlay& t) { return t.table == table; });
    if (!in_play) choice.new_table = table;
  }
  return choice;
}

bool quiet_casino(const std::vector<store::TableInPlay>& tables) {
  return tables.empty() ||
         (tables.size() == 1 && tables[0].table == 1 && tables[0].seats_taken < store::SEATS);
}

// The remainder keeps the key to one digit: 10 gives '0', but 11 would collide with table 1.
char table_key_of(std::uint8_t table) {
  return static_cast<char>('0' + table % 10);
}

std::uint8_t chosen_table(const TableChoice& choice, char key) {
  // With no empty table left, N returns 0, just like an unknown key.
  if (std::toupper(static_cast<unsigned char>(key)) == 'N') return choice.new_table;
  for (const std::uint8_t table : choice.joinable) {
    if (key == table_key_of(table)) return table;
  }
  return 0;
}

}  // namespace game
