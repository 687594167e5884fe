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

// What of the chat has the caller's keys: nothing, the seat choice after
// 'C', the editor on a message, or the mute choice after 'O'.
enum class Composer : std::uint8_t { idle, choosing, typing, muting };

// What a closed choice leaves the play cycle to draw again: nothing (the
// prompt's row came back from beneath its cover), the step's prompt (the
// choice was drawn on the row itself), or the whole table (what was drawn
// beneath the cover could not be kept).
enum class Redraw : std::uint8_t { nothing, prompt, table };

struct ChatState {
  LastSeen last_seen{};
  SeatFlags OFFLIST{};        // 1 = the caller muted that seat
  Composer composer = Composer::idle;
  // An open choice closes at this time stamp, on the scale of `choice_day`.
  std::int32_t choice_until = 0;
  std::int32_t choice_day = 0;
  bool toggled = false;       // the mute choice shows the seat it changed
  bool covered = false;       // the choice lies on a cover over the prompt's row
  std::uint8_t target = 0;    // the seat the message goes to
  // The line editor's own state between its calls (screens/chat_editor.h).
  std::uint8_t counter_a = 0;
  std::uint8_t counter_b = 0;
};

}  // namespace game::chat
