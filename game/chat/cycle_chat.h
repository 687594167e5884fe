#pragma once
// The chat as the play cycle runs it: started once when the caller sits
// down, looked at on every beat, and driven by the caller's keys on every
// pass of the cycle's loop.

#include <cstdint>

#include "game/chat/chat_state.h"

namespace game::chat {

// Nothing seen, nobody muted, nothing typed; what already waits for the seat
// counts as seen.
void start_chat(ChatState& chat, std::uint8_t table, std::uint8_t seat);

// A beat: new messages are shown, except while the caller types one (they
// wait for the first beat after it is sent).
void beat_chat(ChatState& chat, std::uint8_t table, std::uint8_t seat);

// A pass's key (0 = none): 'C' starts a message and 'O' opens the mute
// choice when another caller sits at the table (`player_count` > 1) and no
// message is being typed; the seat choice waits ten seconds for its digit,
// so the caller must keep the table beating from the waits meanwhile
// (door::IdleWork). While a message is typed, the pass goes on with it
// until `deadline`, the next beat. The caller's other keys are the play cycle's.
void chat_pass(ChatState& chat, std::uint8_t table, std::uint8_t seat, char key,
               std::int16_t player_count, const SeatFlags& others, std::int32_t deadline);

}  // namespace game::chat
