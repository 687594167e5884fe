#pragma once
// The chat as the play cycle runs it: started once when the caller sits
// down, looked at on every beat, and a mode of the cycle while a choice or
// the editor is open (composing.h): the cycle then hands it every key.

#include <cstdint>

#include "door/keys.h"
#include "game/chat/chat_state.h"

namespace game::chat {

// Nothing seen, nobody muted, nothing typed; what already waits for the seat
// counts as seen.
void start_chat(ChatState& chat, std::uint8_t table, std::uint8_t seat);

// A beat: new messages are shown, except while the caller types one (they
// wait for the first beat after it is sent).
void beat_chat(ChatState& chat, std::uint8_t table, std::uint8_t seat);

// Whether a choice or the editor takes the caller's keys; a mute choice
// that shows the seat it changed takes none.
inline bool chat_has_keys(const ChatState& chat) {
  return chat.composer != Composer::idle && !chat.toggled;
}

// 'C' opens the seat choice and 'O' the mute choice when another caller sits
// at the table (`player_count` > 1) and nothing of the chat is open; true
// when one opened.
bool open_chat(ChatState& chat, std::uint8_t seat, char key, std::int16_t player_count,
               const SeatFlags& others, std::int32_t now, std::int32_t today);

// A key while the chat has the keys: `key` whole for the editor, `answer`
// as screens::answer_of gives it for the choices; what a choice it closed
// leaves to draw again.
Redraw chat_key(ChatState& chat, std::uint8_t table, std::uint8_t seat, const door::Key& key,
              char answer, const SeatFlags& others);

}  // namespace game::chat
