#pragma once
// The chat window of both modes. Every text here came from another caller:
// it is shown as printable characters only.

#include <array>
#include <cstdint>
#include <string>

#include "door/keys.h"

namespace screens {

using SeatFlags = std::array<std::uint8_t, 6>;  // entries 1..5

void CHATTEXTA(const std::string& line1, const std::string& line2, std::uint8_t sender);
void CHATTEXTR(const std::string& line1, const std::string& line2, std::uint8_t sender);
void SENDCHOICESA(const SeatFlags& choices);
void SENDBUTTONSR(const SeatFlags& choices);
void SENDOFFCHOICESA(const SeatFlags& choices, const SeatFlags& offlist);
void SENDOFFBUTTONSR(const SeatFlags& choices, const SeatFlags& offlist);
void CHATHELPA();
void CHATWINDOWR();
void ERASECHATA();
void CHATWINDOWOFFR();
void CLEARCHATSELECTR();

// The two-line editor over unit.SC1 / unit.SC2, both modes, one key at a
// time as the play cycle reads them; `typing` becomes false when the key
// finished the message. The counters persist between calls; what they hold
// and the typing rules: screens/chat_editor.h.
void INPUTCHATR(std::uint8_t& counter_a, std::uint8_t& counter_b, const door::Key& key,
                bool& typing);
// Draws both lines as typed so far, the cursor where the next character
// goes: when the editor opens, and again after the table drew elsewhere.
void SHOWCHATLINES(std::uint8_t& counter_a, std::uint8_t& counter_b);

}  // namespace screens
