/*
 * Draws the caller's own view through one of two screen routines, picked by rip_mode() at the
 * moment of each call, so the code that calls these functions need not branch on the display mode.
 * The functions keep nothing between calls except for the key hint: drawn_hint remembers what the
 * hint row last showed, so the hint can be asked for repeatedly and is sent only when it changes.
 * Sounds go out in RIP only.
 */
#include "game/engine/round_view.h"

#include "door/door_driver.h"
#include "game/display_mode.h"
#include "game/engine/engine_state.h"
#include "screens/card_screens.h"
#include "screens/round_screens.h"
#include "screens/screen_places.h"
#include "screens/table_screens.h"

namespace game::engine {
namespace {

// RIPscrip's sound command line: "!|1", ESC, "0000$", the sound's name, "$".
void sound(const std::string& name) {
  // The literal is split after \x1b because a hex escape takes in every hex digit that follows it;
  // joined up, the zeros would become part of the escape.
  if (rip_mode()) door::SWRITELN("!|1\x1b" "0000$" + name + "$");
}

}  // namespace

void show_card_up(std::uint8_t card, std::uint8_t place, std::uint8_t slot) {
  if (rip_mode()) {
    screens::SHOW_UPCARDSR(card, place, slot);
  } else {
    screens::SHOW_UPCARDSA(card, place, slot);
  }
}

void show_card_down(std::uint8_t place, std::uint8_t slot) {
  if (rip_mode()) {
    screens::SHOW_DOWNCARDSR(place, slot);
  } else {
    screens::SHOW_DOWNCARDSA(place, slot);
  }
}

void show_dealer_card(std::uint8_t card, std::uint8_t slot) {
  if (rip_mode()) {
    screens::SHOWDEALER_CARDSR(card, slot);
  } else {
    // ANSI uses the ordinary up-card routine here; only DEALERPLACE makes it the dealer's card.
    screens::SHOW_UPCARDSA(card, screens::DEALERPLACE, slot);
  }
}

void show_dealer_score(const std::string& text) {
  if (rip_mode()) {
    screens::SHOWDEALERSCORER(text);
  } else {
    screens::SHOWDEALERSCOREA(text);
  }
}

void show_score(const std::string& text, std::uint8_t attribute) {
  if (rip_mode()) {
    screens::SHOWYOURSCORER(text);
  } else {
    screens::SHOWYOURSCOREA(text, attribute);
  }
}

void show_second_score(const std::string& text, std::uint8_t attribute) {
  if (rip_mode()) {
    screens::SHOWYOURSCORE2R(text);
  } else {
    screens::SHOWYOURSCORE2A(text, attribute);
  }
}

void show_bank(std::int32_t bank) {
  if (rip_mode()) {
    screens::SHOWBANKR(bank);
  } else {
    screens::SHOWBANKA(bank);
  }
}

void show_bet(std::int32_t stake) {
  if (rip_mode()) {
    screens::SHOWBETR(stake);
  } else {
    screens::SHOWBETA(stake);
  }
}

void show_blackjack() {
  if (rip_mode()) {
    screens::SHOWBLACKJACKR();
    sound_fanfare();
  } else {
    screens::SHOWBLACKJACKA();
  }
}

namespace {

enum class KeyHint { Unknown, None, Alone, Chat };
// Unknown matches no hint that keep_key_hint works out, so the first ANSI call always draws.
KeyHint drawn_hint = KeyHint::Unknown;

}  // namespace

void keep_key_hint(bool keys_taken) {
  if (rip_mode()) return;
  const KeyHint hint = keys_taken ? KeyHint::None : engine.PCOUNT > 1 ? KeyHint::Chat : KeyHint::Alone;
  if (hint == drawn_hint) return;
  drawn_hint = hint;
  if (hint == KeyHint::None) {
    screens::ERASEEXITA();
  } else {
    screens::SHOWEXITA(hint == KeyHint::Chat);
  }
}

void show_key_hint() {
  // Forgetting the last hint makes the comparison in keep_key_hint fail, so the row is redrawn
  // even when the hint itself is the same.
  drawn_hint = KeyHint::Unknown;
  keep_key_hint(false);
}

void erase_commands() {
  if (rip_mode()) {
    screens::ERASE_BUTTONS();
  } else {
    screens::ERASE_COMMANDA();
  }
}

void sound_fanfare() { sound("MUSIC"); }
void sound_alarm() { sound("ALARM"); }

}  // namespace game::engine
