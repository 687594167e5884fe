#pragma once
// What a node keeps of the chat while its caller sits at a table. The play
// cycle holds it and hands its parts to the chat routines (receiving.h,
// composing.h); nothing of it outlives the visit.

#include <array>
#include <cstdint>
#include <string>

#include "screens/chat_screens.h"

namespace game::chat {

using screens::SeatFlags;

// Per sender seat 1..5, the message counter of the last message taken from
// that seat; a record whose counter differs holds a new message.
using LastSeen = std::array<std::uint8_t, 6>;

struct ChatState {
  LastSeen last_seen{};
  SeatFlags OFFLIST{};        // 1 = the caller muted that seat
  bool typing = false;        // the editor is open on a message
  std::uint8_t target = 0;    // the seat the message goes to
  // The line editor's own state between its calls (screens/chat_editor.h).
  std::uint8_t counter_a = 0;
  std::uint8_t counter_b = 0;
};

}  // namespace game::chat
