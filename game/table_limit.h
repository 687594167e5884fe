#pragma once
// The sysop's change of a table's limit (ANSI callers only). The new limit
// counts for callers who sign in afterwards; those at the table keep theirs.

#include <cstdint>
#include <string>

namespace game {

// The limit typed as `text`, taken only when it is a whole decimal number
// from 101 to 10000.
bool parse_table_limit(const std::string& text, std::int16_t& limit);

// The entry on the limit window: a taken limit lands in `limit` and in the
// master record; anything else changes nothing, without a message.
void CHANGELIMITS(std::uint8_t table, std::int16_t& limit);

}  // namespace game
