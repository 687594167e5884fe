/*
 * Links the play cycle to the chat. start_chat clears the state, beat_chat polls for messages,
 * open_chat starts a choice, and chat_key routes each later key by chat.composer. The half-typed
 * lines sit in screens::unit, outside the ChatState that the functions share.
 */
#include "game/chat/cycle_chat.h"

#include "game/chat/composing.h"
#include "game/chat/receiving.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"

namespace game::chat {

void start_chat(ChatState& chat, std::uint8_t table, std::uint8_t seat) {
  chat = ChatState{};
  screens::unit.SC1 = screens::BLANKSTRING21();
  screens::unit.SC2 = screens::BLANKSTRING21();
  // Has to follow the reset, which would otherwise wipe the counters this stores in last_seen.
  INITCHAT(table, seat, chat.last_seen);
}

void beat_chat(ChatState& chat, std::uint8_t table, std::uint8_t seat) {
  if (chat.composer != Composer::typing) SCANCHAT(table, seat, chat.last_seen, chat.OFFLIST);
}

bool open_chat(ChatState& chat, std::uint8_t seat, char key, std::int16_t player_count,
               const SeatFlags& others, std::int32_t now, std::int32_t today) {
  if (player_count <= 1 || chat.composer != Composer::idle) return false;
  if (key == 'C') {
    open_choice(chat, Composer::choosing, seat, others, now, today);
  } else if (key == 'O') {
    open_choice(chat, Composer::muting, seat, others, now, today);
  }
  // The composer was idle on entry, so a key other than 'C' or 'O' leaves it idle and gives false.
  return chat_has_keys(chat);
}

Redraw chat_key(ChatState& chat, std::uint8_t table, std::uint8_t seat, const door::Key& key,
                char answer, const SeatFlags& others) {
  switch (chat.composer) {
    case Composer::idle: break;
    case Composer::choosing: return CHATINPUT(chat, seat, answer);
    case Composer::muting: return CHATOFF(chat, seat, answer, others);
    case Composer::typing: OUTCHAT(chat, table, seat, key); break;
  }
  return Redraw::nothing;
}

}  // namespace game::chat
