#include "game/chat/cycle_chat.h"

#include "game/chat/composing.h"
#include "game/chat/receiving.h"
#include "screens/clock_service.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"

namespace game::chat {
namespace {

constexpr std::int32_t kChoiceSeconds = 10;

void new_message(ChatState& chat) {
  chat.typing = false;
  chat.target = 0;
  chat.counter_a = 0;
  chat.counter_b = 0;
  screens::unit.SC1 = screens::BLANKSTRING21();
  screens::unit.SC2 = screens::BLANKSTRING21();
}

}  // namespace

void start_chat(ChatState& chat, std::uint8_t table, std::uint8_t seat) {
  chat = ChatState{};
  new_message(chat);
  INITCHAT(table, seat, chat.last_seen);
}

void beat_chat(ChatState& chat, std::uint8_t table, std::uint8_t seat) {
  if (!chat.typing) SCANCHAT(table, seat, chat.last_seen, chat.OFFLIST);
}

void chat_pass(ChatState& chat, std::uint8_t table, std::uint8_t seat, char key,
               std::int16_t player_count, const SeatFlags& others, std::int32_t deadline) {
  const bool may_open = player_count > 1 && !chat.typing;
  // The seat choice waits long enough to read it and press a digit; the
  // caller of chat_pass keeps the table beating meanwhile. A message chosen
  // there is typed until `deadline`, as one going on.
  const std::int32_t choice_deadline = screens::TIMESTAMP() + kChoiceSeconds;
  if (key == 'C' && may_open) {
    new_message(chat);
    CHATINPUT(table, seat, chat.target, chat.counter_a, chat.counter_b, others, chat.typing,
              deadline, choice_deadline);
  } else if (key == 'O' && may_open) {
    new_message(chat);
    CHATOFF(table, seat, others, choice_deadline, chat.OFFLIST);
  } else if (chat.typing) {
    CHATINPUT(table, seat, chat.target, chat.counter_a, chat.counter_b, others, chat.typing,
              deadline, deadline);
  }
}

}  // namespace game::chat
