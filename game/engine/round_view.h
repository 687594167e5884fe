#pragma once
// The caller's own side of the round on screen: own hands, scores, the
// bank and the command prompt, each drawn by the A or the R twin of its
// screen routine by display mode.

#include <cstdint>
#include <string>

namespace game::engine {

// Score attributes of the ANSI screens.
inline constexpr std::uint8_t SCORE_IN_PLAY = 15;
inline constexpr std::uint8_t SCORE_FINISHED = 7;

void show_card_up(std::uint8_t card, std::uint8_t place, std::uint8_t slot);
void show_card_down(std::uint8_t place, std::uint8_t slot);

// The dealer's card in `slot`: the hole card is slot 1.
void show_dealer_card(std::uint8_t card, std::uint8_t slot);
void show_dealer_score(const std::string& text);

void show_score(const std::string& text, std::uint8_t attribute);
void show_second_score(const std::string& text, std::uint8_t attribute);

void show_bank(std::int32_t bank);
// What the caller has at stake.
void show_bet(std::int32_t stake);

// The caller's own blackjack, as soon as it is found: its moment on the
// screen, and in RIP the terminal's fanfare.
void show_blackjack();

// ANSI: the hint of the keys that work at the table now: none while the
// chat's choices or editor have the caller's keys (`keys_taken`), else X and
// the help, and the chat's keys while another caller is seated
// (engine.PCOUNT). show_key_hint draws the table's afresh, after a picture
// drew over its row (the play cycle's next keep_key_hint takes it away
// again while the chat has the keys); keep_key_hint draws it only when it
// is no longer the one last drawn.
void show_key_hint();
void keep_key_hint(bool keys_taken);

// Takes the command prompt (ANSI) or the command buttons (RIP) away.
void erase_commands();

// RIP only: the terminal's fanfare (a blackjack, a win beyond the stake)
// and alarm (nothing back).
void sound_fanfare();
void sound_alarm();

}  // namespace game::engine
