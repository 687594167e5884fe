#pragma once
// The 208-card shoe inside the table record: drawing from it, installing a
// new one, and the reserve that decides when it is reshuffled. Every draw
// and every new shoe is one locked step on the table record, so no two
// nodes ever get the same card and racing shuffles land exactly one shoe.

#include <cstdint>
#include <span>

#include "screens/shoe.h"
#include "store/game_record.h"

namespace game::engine {

// True when the shoe must be reshuffled before the next round with `seated`
// players: it was never shuffled (TOPCARD 0), or fewer than seven cards for
// each player and seven for the dealer would be left.
bool shoe_needs_reshuffle(std::int16_t topcard, int seated);

// Puts `shoe` (cards at 1..208) into the record and starts it at its first
// card.
void install_shoe(store::GAMEREC& rec, const screens::SHOEARR& shoe);

// The next card: SHOE[TOPCARD], and TOPCARD moves on. The reserve keeps a
// round from running out, but a full table with many splits and hits can
// still use up the shoe; a shoe with no card left (TOPCARD outside 1..208)
// is then replaced by a fresh one and its first card given, so every draw
// gets a card and nothing past SHOE[208] is read.
// REQUIRES: `rec` was read under the table file's lock and is written back
// in the same locked step.
std::uint8_t take_card(store::GAMEREC& rec);

// Cards for a player's hit, double or split: one locked step that draws
// `cards.size()` of them and gives the turn 20 seconds from `now` again,
// only while `seat` holds the turn on the record read under the lock (a
// choice that comes after the turn was taken draws nothing). Every card is
// 0 when nothing was drawn.
void ANOTHERCARD(const store::KEY1& key, std::uint8_t seat, std::span<std::uint8_t> cards,
                 std::int32_t now, std::int32_t today);

// Installs a freshly shuffled shoe and opens the betting phase with 20
// seconds to bet, only while the table is still between rounds; a node
// that finds another's shoe already in place drops its own.
void GAMECARDUPDATE(const store::KEY1& key, const screens::SHOEARR& shoe);

}  // namespace game::engine
