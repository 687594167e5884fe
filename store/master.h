#pragma once
// The master record: the table file's record under " " that counts the
// player numbers issued and holds the ten table limits (game_record.h).
// Each operation is one locked step on the table set.

#include <cstdint>

#include "store/game_record.h"

namespace store {

// Adds rec to the table file under its own CODENO.
void ADDGAME(GAMEREC& rec);

// Builds a new master record in rec (count 0, all limits 100) and adds it.
void ADDMASTREC(GAMEREC& rec);

// found = false when there is no master record.
void GETMASTREC(GAMEREC& rec, bool& found);

// Issues the next player number: ok = true and number = the new count; ok =
// false and number unchanged when there is no master record.
void UPMASTER(std::int16_t& number, bool& ok);

// Sets the limit of table 1..10; any other table number changes nothing.
void UPLIMITMASTER(std::uint8_t table, std::int16_t limit);

}  // namespace store
