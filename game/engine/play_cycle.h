#pragma once
// The play cycle a node runs while its caller sits at a table: it polls the
// keyboard all the time and beats every few seconds (the nodes of a table
// one second apart by seat, and at once after the caller acts).

#include <cstdint>
#include <string>

#include "game/engine/table_view.h"

namespace game::engine {

// Runs until the caller leaves the table ("X", or quitting the bet entry).
// Records the seat, the player number and the table key in the visit state
// first, so that every end of the program gives the seat back. The caller's
// name and alias are not used: the seat's label comes from the player
// record, as every seat's does.
void MAINPLAYCYCLE(std::int16_t player_no, std::int16_t limit, std::uint8_t table_no,
                   std::uint8_t& seat, const std::string& name, const std::string& alias,
                   ShownLists& shown);

}  // namespace game::engine
