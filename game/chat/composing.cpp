#include "game/chat/composing.h"

#include <utility>

#include "base/clock.h"
#include "door/caller_text.h"
#include "door/door_driver.h"
#include "game/display_mode.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/chat_screens.h"
#include "screens/round_screens.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"
#include "store/chat_store.h"
#include "store/game_record.h"

namespace game::chat {
namespace {

// The RIP editor paints its lines with text commands; the text window goes
// back to the whole screen for whatever the play cycle draws next.
constexpr char kRipTextWindowReset[] = "!|w010M020M02";

bool seat_digit(char key) { return key >= '1' && key <= '5'; }

// The seats one may write to or mute: every seat another caller holds.
SeatFlags choices_of(const SeatFlags& others, std::uint8_t seat) {
  SeatFlags choices{};
  for (std::uint8_t s = 1; s <= store::SEATS; ++s) choices[s] = others[s] == 1 && s != seat ? 1 : 0;
  return choices;
}

// The choice line, drawn on the cover over the ANSI prompt's row (the RIP
// choices have a row of their own).
void show_choices(ChatState& chat, std::uint8_t seat, const SeatFlags& others) {
  const SeatFlags choices = choices_of(others, seat);
  if (rip_mode()) {
    if (chat.composer == Composer::muting) {
      screens::SENDOFFBUTTONSR(choices, chat.OFFLIST);
    } else {
      screens::SENDBUTTONSR(choices);
    }
    return;
  }
  // Without a picture of the caller's screen the choice goes on the row
  // itself, where the prompt is drawn again once it closes.
  if (!chat.covered) {
    chat.covered = door::lay_cover(screens::ansi::kCommandRow, screens::ansi::kCommandRow, false);
  }
  const door::OnCover on_cover;
  if (chat.composer == Composer::muting) {
    screens::SENDOFFCHOICESA(choices, chat.OFFLIST);
  } else {
    screens::SENDCHOICESA(choices);
  }
}

}  // namespace

Redraw close_choice(ChatState& chat) {
  chat.composer = Composer::idle;
  chat.toggled = false;
  if (rip_mode()) {
    screens::CLEARCHATSELECTR();
    return Redraw::nothing;
  }
  if (std::exchange(chat.covered, false)) return door::lift_cover() ? Redraw::nothing : Redraw::table;
  screens::ERASE_COMMANDA();
  return Redraw::prompt;
}

namespace {

void new_message(ChatState& chat) {
  chat.counter_a = 0;
  chat.counter_b = 0;
  screens::unit.SC1 = screens::BLANKSTRING21();
  screens::unit.SC2 = screens::BLANKSTRING21();
}

}  // namespace

void open_choice(ChatState& chat, Composer choice, std::uint8_t seat, const SeatFlags& others,
                 std::int32_t now, std::int32_t today) {
  chat.composer = choice;
  chat.toggled = false;
  chat.target = 0;
  chat.choice_until = now + kChoiceSeconds;
  chat.choice_day = today;
  new_message(chat);
  show_choices(chat, seat, others);
}

Redraw CHATINPUT(ChatState& chat, std::uint8_t seat, char key) {
  if (chat.composer != Composer::choosing) return Redraw::nothing;
  const Redraw redraw = close_choice(chat);
  if (!seat_digit(key) || key - '0' == seat) return redraw;
  chat.target = static_cast<std::uint8_t>(key - '0');
  chat.composer = Composer::typing;
  show_editor(chat, true);
  return redraw;
}

Redraw CHATOFF(ChatState& chat, std::uint8_t seat, char key, const SeatFlags& others) {
  if (chat.composer != Composer::muting || chat.toggled) return Redraw::nothing;
  if (!seat_digit(key)) return close_choice(chat);
  std::uint8_t& muted = chat.OFFLIST[static_cast<std::size_t>(key - '0')];
  muted = muted == 1 ? 0 : 1;
  chat.toggled = true;
  // The caller sees at once that the choice took.
  show_choices(chat, seat, others);
  return Redraw::nothing;
}

Redraw close_choice_when_due(ChatState& chat, std::int32_t now, std::int32_t today) {
  if (chat.composer != Composer::choosing && chat.composer != Composer::muting) return Redraw::nothing;
  if (base::since_stamp_day(now, today, chat.choice_day) < chat.choice_until) return Redraw::nothing;
  return close_choice(chat);
}

void OUTCHAT(ChatState& chat, std::uint8_t table, std::uint8_t seat, const door::Key& key) {
  if (chat.composer != Composer::typing) return;
  bool typing = true;
  screens::INPUTCHATR(chat.counter_a, chat.counter_b, key, typing);
  if (rip_mode()) door::SWRITELN(kRipTextWindowReset);
  if (typing) return;
  store::SENDCHAT(table, seat, chat.target, door::printable_text(screens::unit.SC1),
                  door::printable_text(screens::unit.SC2));
  chat.composer = Composer::idle;
  new_message(chat);
  if (rip_mode()) {
    screens::CHATWINDOWOFFR();
  } else {
    screens::ERASECHATA();
  }
}

void show_editor(ChatState& chat, bool afresh) {
  if (chat.composer != Composer::typing) return;
  if (afresh) {
    if (rip_mode()) {
      screens::CHATWINDOWR();
    } else {
      screens::CHATHELPA();
    }
  }
  screens::SHOWCHATLINES(chat.counter_a, chat.counter_b);
  if (rip_mode()) door::SWRITELN(kRipTextWindowReset);
}

}  // namespace game::chat
