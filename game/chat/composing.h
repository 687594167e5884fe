#pragma once
// Writing a message to another seat and muting seats. Each routine returns
// by `deadline`, the time stamp of the play cycle's next beat, so the table
// keeps beating while the caller chooses or types; a message not finished
// by then goes on at the next call.

#include <cstdint>
#include <string>

#include "game/chat/chat_state.h"

namespace game::chat {

// Not typing: shows the seats of `others` (other than `seat`) and waits for
// a seat digit until `choice_deadline`; a digit other than the own seat's
// opens the editor for that seat (an empty seat's as well: the message waits
// in the file) and types until `deadline`, the own seat's leaves the choices
// on the screen, any other key or none in time clears the choice line.
// Typing: goes on with the message to `target` until `deadline`, then
// clears the choice line.
void CHATINPUT(std::uint8_t table, std::uint8_t seat, std::uint8_t& target,
               std::uint8_t& counter_a, std::uint8_t& counter_b, const SeatFlags& others,
               bool& typing, std::int32_t deadline, std::int32_t choice_deadline);

// Opens the typing area when not typing yet, runs the line editor over
// screens::unit.SC1 / SC2 until the message is finished or the deadline
// comes, and sends a finished message from `seat` to `target`: both lines
// as printable text only, since another caller's terminal will show them.
void OUTCHAT(std::uint8_t table, std::uint8_t seat, std::uint8_t target, std::uint8_t& counter_a,
             std::uint8_t& counter_b, std::int32_t deadline, bool& typing);

// Shows the seats of `others` with their mute state in `offlist` and toggles
// the one whose digit the caller presses (one seat per call); any other key
// or none by the deadline clears the choice line. `table` is not used.
void CHATOFF(std::uint8_t table, std::uint8_t seat, const SeatFlags& others, std::int32_t deadline,
             SeatFlags& offlist);

}  // namespace game::chat
