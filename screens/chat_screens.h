#pragma once
// The chat window of both modes. Every text here came from another caller:
// it is shown as printable characters only.

#include <array>
#include <cstdint>
#include <string>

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

// The two-line editor over unit.SC1 / unit.SC2, both modes. Returns by the
// deadline (a time stamp); leaves `typing` true while the message is not
// finished. The counters persist between calls; what they hold and the
// typing rules: screens/chat_editor.h.
void INPUTCHATR(std::uint8_t& counter_a, std::uint8_t& counter_b, std::int32_t deadline,
                bool& typing);

}  // namespace screens
