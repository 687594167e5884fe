#pragma once
// What a card byte shows, for the screens of both modes.
//
// Card bytes 1..52 (0 = no card). The suit is (card - 1) div 13, in bridge
// order: 0 clubs, 1 diamonds, 2 hearts, 3 spades. ANSI draws the suits with
// the CP437 glyphs 0x05 ♣, 0x04 ♦, 0x03 ♥, 0x06 ♠.
// The rank is card mod 13, as the hand totals count it:
//   1 ace, 2..9 the pip cards, 10 ten, 11 jack, 12 queen, 0 king
// so each suit runs ace (card 1, 14, 27, 40) to king (card 13, 26, 39, 52).

#include <cstdint>

namespace screens {

enum class Suit : std::uint8_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

// REQUIRES: 1 <= card <= 52 for every routine here.
Suit card_suit(std::uint8_t card);
std::uint8_t card_rank(std::uint8_t card);  // card mod 13: 1 ace ... 0 king
char rank_letter(std::uint8_t card);        // 'A', '2'..'9', 'T', 'J', 'Q', 'K'
char suit_glyph(std::uint8_t card);         // CP437 0x03..0x06
bool is_red(std::uint8_t card);             // hearts and diamonds

bool is_card(std::uint8_t card);  // 1..52

}  // namespace screens
