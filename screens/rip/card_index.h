#pragma once
// What a card byte shows: suit (card - 1) div 13 and rank card mod 13, with
// 1 = ace, 2..10, 11 = jack, 12 = queen, 0 = king; suits in bridge order
// (clubs, diamonds, hearts, spades). The ANSI screens draw by the same rule.

#include <cstdint>
#include <string>

namespace screens::rip {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

inline Suit card_suit(std::uint8_t card) { return static_cast<Suit>(((card - 1) / 13) % 4); }

inline std::string card_rank(std::uint8_t card) {
  static const char* const kRanks[13] = {"K", "A", "2", "3", "4", "5", "6",
                                         "7", "8", "9", "10", "J", "Q"};
  return kRanks[card % 13];
}

}  // namespace screens::rip
