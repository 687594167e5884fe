#pragma once
// Cards and scores. Card bytes are 1..52; places are those of
// screen_places.h; slots 1..10 of a hand.

#include <cstdint>
#include <string>

namespace screens {

void SHOW_UPCARDSA(std::uint8_t card, std::uint8_t place, std::uint8_t slot);
void SHOW_UPCARDSR(std::uint8_t card, std::uint8_t place, std::uint8_t slot);
void SHOW_DOWNCARDSA(std::uint8_t place, std::uint8_t slot);
void SHOW_DOWNCARDSR(std::uint8_t place, std::uint8_t slot);
void SHOWDEALER_CARDSR(std::uint8_t card, std::uint8_t slot);
void SHOWDEALERHOLECR();

void SHOWDEALERSCOREA(const std::string& text);
void SHOWDEALERSCORER(const std::string& text);
// attribute 15 for the hand in play, 7 for a finished one
void SHOWYOURSCOREA(const std::string& text, std::uint8_t attribute);
void SHOWYOURSCORER(const std::string& text);
void SHOWYOURSCORE2A(const std::string& text, std::uint8_t attribute);
void SHOWYOURSCORE2R(const std::string& text);

}  // namespace screens
