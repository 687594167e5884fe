#pragma once
// Messages for this node's seat, polled at the play cycle's beats. The chat
// file keeps only the last message of each pair of seats, so a message
// overwritten before the receiver looks is never shown.

#include <cstdint>

#include "game/chat/chat_state.h"

namespace game::chat {

// Takes every message already waiting for `seat` as seen: a caller who sits
// down never sees what was left for the seat's earlier occupants.
void INITCHAT(std::uint8_t table, std::uint8_t seat, LastSeen& last_seen);

// Shows, in seat order, the new message of every other seat not muted in
// `offlist`, each line padded with blanks to 21 characters.
void SCANCHAT(std::uint8_t table, std::uint8_t seat, LastSeen& last_seen, const SeatFlags& offlist);

}  // namespace game::chat
