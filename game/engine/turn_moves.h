#pragma once
// What a caller does with the hand in play during the turn: hit, double,
// split. Cards come from the shoe one at a time (ANOTHERCARD, one locked
// step on the table), then go into the hand in one locked step on the
// caller's own record; a hand never takes a card beyond its ten slots.
// Each move draws what it changed on the caller's screen. `player` is
// left holding the record as stored.
//
// Cards are drawn only while the seat holds the turn (phase 5, action 2) on
// the table record read under the lock: a move that comes after the turn
// was taken changes nothing.

#include <cstdint>

#include "store/player_record.h"
#include "store/types.h"

namespace game::engine {

// One more card for the hand in play (the second hand while a split's
// second hand is played). A hand without a free slot takes none.
void hit(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t seat,
         store::PLAYERREC& player);

// One card, face down, and the bet once more from the bank; the hand is
// finished whatever it totals and the turn passes on. False when the
// record under the lock no longer allows it.
bool double_down(const store::KEY1& key, const store::KEY2& player_key, std::int16_t bet,
                 std::uint8_t seat, store::PLAYERREC& player);

// Splits the pair into two hands of one card each, a new card to each, and
// the bet once more from the bank; the second hand is played first. Split
// aces take no more cards: the turn passes on at once. False when the
// record under the lock no longer allows it.
bool split_pair(const store::KEY1& key, const store::KEY2& player_key, std::int16_t bet,
                std::uint8_t seat, store::PLAYERREC& player);

}  // namespace game::engine
