/*
 * Carries out hit, double and split for the seat in turn. Each move draws from the shoe first,
 * then changes the caller's record through change_own_player, where the rules are tested again on
 * the record as read there. Only when that change succeeds are the cards, bank and stake drawn on
 * the screen. A double, and a split of aces, then passes the turn on; after a hit or another split
 * the seat keeps it.
 */
#include "game/engine/turn_moves.h"

#include <array>

#include "game/display_mode.h"
#include "game/engine/card_rank.h"
#include "game/engine/hands.h"
#include "game/engine/own_player.h"
#include "game/engine/phase_end.h"
#include "game/engine/phases.h"
#include "game/engine/round_view.h"
#include "game/engine/settlement.h"
#include "game/engine/shoe.h"
#include "game/engine/turn_choices.h"
#include "screens/clock_service.h"
#include "screens/round_screens.h"
#include "screens/screen_places.h"
#include "screens/table_screens.h"
#include "store/hand_totals.h"

namespace game::engine {
namespace {

// Cards for the seat in turn; all 0 once the turn is no longer the seat's.
template <std::size_t N>
std::array<std::uint8_t, N> draw_cards(const store::KEY1& key, std::uint8_t seat) {
  // No card has the number 0, so the moves read a 0 as nothing drawn and stop before touching the
  // record.
  std::array<std::uint8_t, N> cards{};
  ANOTHERCARD(key, seat, cards, screens::TIMESTAMP(), screens::DATESTAMP());
  return cards;
}

// The bank and the whole stake (twice the bet) after a further stake, the
// prompt gone.
void show_stake_taken(std::int32_t bank, std::int16_t bet) {
  // Kept in 32 bits because twice a bet may not fit the bet's own type: 20000 gives 40000, above
  // the 32767 an int16_t holds.
  const std::int32_t stake = 2 * static_cast<std::int32_t>(bet);
  if (rip_mode()) {
    screens::ERASE_BUTTONS();
    screens::SHOWBANKR(bank);
    screens::SHOWBETR(stake);
  } else {
    screens::SHOWBANKA(bank);
    screens::SHOWBETA(stake);
    screens::ERASE_COMMANDA();
  }
}

}  // namespace

void hit(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t seat,
         store::PLAYERREC& player) {
  store::DATXBBB& shown = hand_in_play(player);
  std::uint8_t position = 0;
  // Looked up on the caller's copy before drawing, so that a full hand does not cost the shoe a
  // card.
  NEXTCARDPOSITION(shown, position);
  if (position == 0) return;  // a full hand is never offered a hit; nothing drawn
  const std::uint8_t card = draw_cards<1>(key, seat)[0];
  if (card == 0) return;
  const bool second = player.SPLIT == PLAYING_SECOND;
  const bool written = change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    store::DATXBBB& hand = hand_in_play(rec);
    // The slot is found again on the record being changed, as the first lookup used a copy that
    // may be older. This second position is also the one drawn on the screen.
    NEXTCARDPOSITION(hand, position);
    if (position == 0) return false;
    hand[position] = card;
    if (second) {
      store::CHECKVALUE(hand, rec.TOTALS2);
      rec.STATUS2 = HAND_LIVE;
    } else {
      store::CHECKVALUE(hand, rec.TOTALS);
      rec.STATUS = HAND_LIVE;
    }
    return true;
  });
  if (written) {
    show_card_up(card, second ? screens::SECONDHANDPLACE : screens::OWNPLACE, position);
  }
}

bool double_down(const store::KEY1& key, const store::KEY2& player_key, std::int16_t bet,
                 std::uint8_t seat, store::PLAYERREC& player) {
  const std::uint8_t card = draw_cards<1>(key, seat)[0];
  if (card == 0) return false;
  std::uint8_t position = 0;
  const bool doubled = change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    // Passing this test means an unsplit hand of two cards and a bank that covers the bet. So
    // CARDS is the hand in play, a slot is free for the card, and MONEY cannot fall below zero.
    if (!turn_choices(rec, bet).double_down) return false;
    NEXTCARDPOSITION(rec.CARDS, position);
    rec.CARDS[position] = card;
    rec.MONEY -= bet;
    store::CHECKVALUE(rec.CARDS, rec.TOTALS);
    rec.STATUS = HAND_DOUBLED;
    return true;
  });
  if (!doubled) return false;
  // The doubled card is the caller's secret until settlement.
  show_card_down(screens::OWNPLACE, position);
  // The change left the stored record in player, so its MONEY is already reduced: 90 with a bet of
  // 10 shows a bank of 80 and a stake of 20.
  show_stake_taken(player.MONEY, bet);
  NEXTPLAYER(key, seat, TURNS, SEAT_TURN);
  return true;
}

bool split_pair(const store::KEY1& key, const store::KEY2& player_key, std::int16_t bet,
                std::uint8_t seat, store::PLAYERREC& player) {
  const std::array<std::uint8_t, 2> drawn = draw_cards<2>(key, seat);
  const std::uint8_t to_first = drawn[0];
  const std::uint8_t to_second = drawn[1];
  if (to_first == 0) return false;
  const bool split = change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    if (!turn_choices(rec, bet).split) return false;
    // Clears the whole second hand first, so no card left in a later slot counts towards its
    // total.
    rec.CARDS2.fill(0);
    // The order matters, as each slot is copied before it is overwritten. With 8 and 21 held and 3
    // and 11 drawn, 8 moves to the second hand, 21 moves down to slot 1, and the hands become 21,
    // 3 and 8, 11.
    rec.CARDS2[1] = rec.CARDS[1];
    rec.CARDS[1] = rec.CARDS[2];
    rec.CARDS[2] = to_first;
    rec.CARDS2[2] = to_second;
    rec.MONEY -= bet;
    rec.SPLIT = PLAYING_SECOND;
    store::CHECKVALUE(rec.CARDS, rec.TOTALS);
    store::CHECKVALUE(rec.CARDS2, rec.TOTALS2);
    return true;
  });
  if (!split) return false;
  for (std::uint8_t slot = 1; slot <= 2; ++slot) {
    show_card_up(player.CARDS[slot], screens::OWNPLACE, slot);
    show_card_up(player.CARDS2[slot], screens::SECONDHANDPLACE, slot);
  }
  // The pair's total shown at the pick-up belongs to neither hand now; the
  // first hand waits while the second is played.
  show_score(totals_text(player.TOTALS), SCORE_FINISHED);
  show_second_score(totals_text(player.TOTALS2), SCORE_IN_PLAY);
  show_stake_taken(player.MONEY, bet);
  // Both hands start with a card of the same rank, so looking at the first hand is enough.
  if (is_ace(player.CARDS[1])) NEXTPLAYER(key, seat, TURNS, SEAT_TURN);
  return true;
}

}  // namespace game::engine
