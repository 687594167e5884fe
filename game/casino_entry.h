#pragma once
// Bringing the caller into the casino: the choice of a table when tables
// are in play, the table as it stands, the question whether to sit down, a
// seat, and the play cycle.

#include <cstdint>
#include <string>

namespace game {

// The table the caller goes to: table 1 in a quiet casino (table_choice.h),
// else the one chosen from the tables in play (or a new one); 0 when the
// caller chose none or every table is full, after the sorry screen.
std::uint8_t CHOOSETABLE();

// Returns when the caller has left the table, or was not seated (declined,
// refused, or the table was full). A seated caller keeps the seat until the
// program ends.
void ENTERCASINO(const std::string& PLAYERNAME, const std::string& ALIASNAME,
                 std::int16_t player_no, std::int16_t limit, std::uint8_t table_no);

}  // namespace game
