#pragma once
// The table as this node's caller sees it. Nothing tells a node that
// another seat drew a card, so at each beat the node re-reads the table and
// the other players' records and draws only what differs from what it last
// drew, remembered per seat in the shown-card lists.

#include <cstdint>

#include "store/game_record.h"
#include "store/one_based.h"
#include "store/types.h"

namespace game::engine {

// Per seat 1..5, the card this node last drew in each slot: 0 nothing,
// FACE_DOWN a card drawn face down.
using ShownLists = store::OneBased<store::DATXBBB, 5>;
inline constexpr std::uint8_t FACE_DOWN = 254;

// Forget everything drawn (ZEROPLAYERX on all five lists).
void clear_shown(ShownLists& shown);

// Draws the two dealt cards of every seat still in the round, and the
// dealer's hole and up card; once the caller's own seat is settled, the
// dealer's whole hand face up with its total, as the settlement turned it.
void SHOWCARDSX(const store::KEY1& key, std::uint8_t own_seat);

// Draws the caller's own hands as the player record holds them, both of a
// split at the caller's own seat, with the bank (left in `bank`) and the
// whole stake, for a screen drawn afresh in the middle of a round
// (SHOWCARDSX draws only the dealt pair). A doubled card stays face down
// until the seat is settled, its total unshown.
void show_own_hands(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t own_seat,
                    std::int32_t& bank);

// The dealer's hole card face down and up card face up, once dealt.
void show_dealer_dealt(const store::GAMEREC& table);

// Keeps every seat's label true on the picture now on the screen: each
// taken seat labelled with its player's alias (the caller's own seat with
// the alias alone; in RIP the others with their faces and bets, a bet drawn
// again when it changed), and a seat given up, or taken by another player
// than the one drawn there, emptied of label and cards (its shown list
// cleared). `own_seat` 0 for an onlooker. A seat whose player record is
// missing is labelled at a later call.
void SHOWSEATS(const store::KEY1& key, std::uint8_t own_seat, ShownLists& shown);

// SHOWSEATS, then the other seats' new cards. Only a seat's first hand is
// shown; a doubled card stays face down while the turns go on.
void SHOWTABLEPLAY(const store::KEY1& key, std::uint8_t own_seat, ShownLists& shown);

// Marks the place of seat `turn_seat` as the one whose turn it is, or no
// place when `turn_seat` is 0; the mark drawn before goes. At the caller's
// own turn the mark stands at the hand in play (engine.second_hand_in_play).
void mark_turn(std::uint8_t own_seat, std::uint8_t turn_seat);

}  // namespace game::engine
