#include "game/chat/composing.h"

#include "base/clock.h"
#include "door/door_driver.h"
#include "game/display_mode.h"
#include "door/caller_text.h"
#include "screens/chat_screens.h"
#include "screens/clock_service.h"
#include "screens/entries.h"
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

// The caller's key, or 0 when none came before the time stamp `deadline`.
// The deadline is on the scale of the day the wait began.
char key_before(std::int32_t deadline) {
  const std::int32_t began_day = screens::DATESTAMP();
  for (;;) {
    const std::int32_t now = base::since_stamp_day(screens::TIMESTAMP(), screens::DATESTAMP(), began_day);
    if (const char key = screens::SPEEDCHAR()) return key;
    if (now >= deadline) return 0;
  }
}

// The seats one may write to or mute: every seat another caller holds.
SeatFlags choices_of(const SeatFlags& others, std::uint8_t seat) {
  SeatFlags choices{};
  for (std::uint8_t s = 1; s <= store::SEATS; ++s) choices[s] = others[s] == 1 && s != seat ? 1 : 0;
  return choices;
}

void clear_choice_line() {
  if (rip_mode()) {
    screens::CLEARCHATSELECTR();
  } else {
    screens::ERASE_COMMANDA();
  }
}

}  // namespace

void CHATINPUT(std::uint8_t table, std::uint8_t seat, std::uint8_t& target,
               std::uint8_t& counter_a, std::uint8_t& counter_b, const SeatFlags& others,
               bool& typing, std::int32_t deadline, std::int32_t choice_deadline) {
  if (typing) {
    if (target != 0) OUTCHAT(table, seat, target, counter_a, counter_b, deadline, typing);
    clear_choice_line();
    return;
  }
  const SeatFlags choices = choices_of(others, seat);
  if (rip_mode()) {
    screens::SENDBUTTONSR(choices);
  } else {
    screens::SENDCHOICESA(choices);
  }
  const char key = key_before(choice_deadline);
  if (key != 0) target = static_cast<std::uint8_t>(key - '0');
  if (!seat_digit(key)) {
    clear_choice_line();
    return;
  }
  if (target != seat) OUTCHAT(table, seat, target, counter_a, counter_b, deadline, typing);
}

void OUTCHAT(std::uint8_t table, std::uint8_t seat, std::uint8_t target, std::uint8_t& counter_a,
             std::uint8_t& counter_b, std::int32_t deadline, bool& typing) {
  if (!typing) {
    if (rip_mode()) {
      screens::CHATWINDOWR();
    } else {
      screens::CHATHELPA();
    }
  }
  screens::INPUTCHATR(counter_a, counter_b, deadline, typing);
  if (typing) {
    if (rip_mode()) door::SWRITELN(kRipTextWindowReset);
    return;
  }
  store::SENDCHAT(table, seat, target, door::printable_text(screens::unit.SC1),
                  door::printable_text(screens::unit.SC2));
  counter_a = 0;
  counter_b = 0;
  screens::unit.SC1 = screens::BLANKSTRING21();
  screens::unit.SC2 = screens::BLANKSTRING21();
  if (rip_mode()) {
    screens::CHATWINDOWOFFR();
  } else {
    screens::ERASECHATA();
  }
}

void CHATOFF(std::uint8_t /*table*/, std::uint8_t seat, const SeatFlags& others,
             std::int32_t deadline, SeatFlags& offlist) {
  const SeatFlags choices = choices_of(others, seat);
  const auto show_choices = [&] {
    if (rip_mode()) {
      screens::SENDOFFBUTTONSR(choices, offlist);
    } else {
      screens::SENDOFFCHOICESA(choices, offlist);
    }
  };
  show_choices();
  const char key = key_before(deadline);
  if (!seat_digit(key)) {
    clear_choice_line();
    return;
  }
  std::uint8_t& muted = offlist[static_cast<std::size_t>(key - '0')];
  muted = muted == 1 ? 0 : 1;
  // The caller sees at once that the choice took.
  show_choices();
}

}  // namespace game::chat
