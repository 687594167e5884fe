/*
 * Paints the floor picture, then writes over it a heading, one row for each table and, if there is
 * one, a row for the new table. The prompt comes last, and only when some row offers a key.
 */
#include "screens/casino_floor.h"

#include <string>

#include "screens/ansi/ansi_draw.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/text_service.h"

namespace screens {
namespace {

// A screen of its own under the casino's title bar: ten tables and the new
// one fit between the heading and the prompt row.
constexpr int kHeadingRow = 3;
constexpr int kFirstTableRow = 5;
constexpr int kListColumn = 6;
constexpr int kHeadingColour = 15;
constexpr int kListColour = 14;

ansi::Fills fills(std::uint8_t table, int seats, std::int16_t limit, char key) {
  return {{"key", std::string(1, key)},
          {"table", std::to_string(table)},
          {"seats", std::to_string(seats)},
          {"limit", STRINGMONEY(limit)}};
}

}  // namespace

void SHOWFLOORA(const std::vector<FloorTable>& tables, std::uint8_t new_table,
                std::int16_t new_limit) {
  ansi::picture("ANSI_FLOOR");
  ansi::section_at(kListColumn, kHeadingRow, kHeadingColour, ansi::kPanel, "ANSI_FLOOR_TITLE");
  int row = kFirstTableRow;
  // With new_table 0 and every table's key 0 there is nothing to choose, so no prompt is written.
  bool any_key = new_table != 0;
  for (const FloorTable& t : tables) {
    ansi::section_at(kListColumn, row++, kListColour, ansi::kPanel,
                     t.key != 0 ? "ANSI_FLOOR_TABLE" : "ANSI_FLOOR_FULL",
                     fills(t.table, t.seats_taken, t.limit, t.key));
    any_key = any_key || t.key != 0;
  }
  // The loop has left `row` just below the last table: three tables take rows 5 to 7, and the new
  // one row 8.
  if (new_table != 0) {
    ansi::section_at(kListColumn, row, kListColour, ansi::kPanel, "ANSI_FLOOR_NEW",
                     fills(new_table, 0, new_limit, 'N'));
  }
  if (any_key) ansi::prompt_line(ansi::kPromptRow, "ANSI_FLOOR_CHOOSE");
}

}  // namespace screens
