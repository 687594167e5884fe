#pragma once
// What a seat's hands win at the end of a round. Every stake left the bank
// when it was placed, so settlement only ever adds money: twice the stake
// for a win, the stake for a push, nothing for a loss.

#include <cstdint>

#include "store/player_record.h"
#include "store/types.h"

namespace game::engine {

// STATUS codes of the first hand (STATUS2 of a second hand uses 0, 2, 3).
inline constexpr std::uint8_t HAND_LIVE = 0;        // in play, or stood
inline constexpr std::uint8_t HAND_TWO_CARD_21 = 1; // found before the turns
inline constexpr std::uint8_t HAND_21 = 2;
inline constexpr std::uint8_t HAND_BUST = 3;
inline constexpr std::uint8_t HAND_BLACKJACK = 4;
inline constexpr std::uint8_t HAND_DOUBLED = 5;

// SPLIT codes.
inline constexpr std::uint8_t NOT_SPLIT = 0;
inline constexpr std::uint8_t PLAYING_SECOND = 1;  // the second hand is played first
inline constexpr std::uint8_t PLAYING_FIRST = 2;

// BLACKJACK of the table record when the dealer's two cards make 21.
inline constexpr std::uint8_t DEALER_BLACKJACK = 4;

// The soft total when the hand has one (CHECKVALUE gives it only within
// 21), else the hard total.
std::uint8_t best_total(const store::DAT5BBB& totals);

// Moves the best total into entry 1, so that it is the one shown and
// compared.
void promote(store::DAT5BBB& totals);

// The best total of a hand, totalled afresh.
std::uint8_t best_total_of(const store::DATXBBB& hand);

// A hand against the dealer's best total: a bust hand loses even when the
// dealer busts too.
std::int32_t hand_return(std::uint8_t hand_best, std::uint8_t dealer_best, std::int32_t stake);

// Everything the seat wins: insurance first (on the bet as placed), then
// the first hand with its stake doubled when it was doubled, a blackjack at
// 3 to 2 unless the dealer has one too, then a second hand after a split
// on the bet as placed.
std::int32_t seat_winnings(const store::PLAYERREC& player, std::int16_t bet,
                           std::uint8_t dealer_blackjack, std::uint8_t dealer_best);

}  // namespace game::engine
