/*
 * Runs the deal against a real table record with a stacked shoe, so that each card's place shows
 * the order of dealing. The first test also repeats the call as a second node would, and the other
 * looks only at the dealer's blackjack.
 */
#include "game/engine/deal.h"

#include <gtest/gtest.h>

#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"
#include "game/engine/settlement.h"

namespace game::engine {
namespace {

class DealTest : public testing::RoundTest {};

TEST_F(DealTest, CardsGoRoundTheSeatsWithBetsThenTheDealerTwice) {
  seat_players({100, 100, 100, 100});
  put_shoe({2, 3, 4, 5, 6, 8});
  // Only seats 2 and 4 bet: they get 2 and 3, the dealer 4, then they get 5 and 6, the dealer 8.
  set_phase(DEALING, {0, 10, 0, 5});
  std::uint8_t dealt = 0;
  DEAL_CARDS(key, player_key(1), 11, 1, 100, dealt);
  EXPECT_EQ(dealt, 1);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.DATA.items, (std::array<std::uint8_t, 10>{0, 0, 2, 5, 0, 0, 3, 6, 0, 0}));
  EXPECT_EQ(t.CARDS[1], 4);  // the hole card
  EXPECT_EQ(t.CARDS[2], 8);  // the up card, sixth dealt
  EXPECT_EQ(t.TOTALD[1], 12);
  // Six cards are gone, so the seventh is next.
  EXPECT_EQ(t.TOPCARD, 7);
  EXPECT_EQ(t.FUNC, PICKING_UP);
  EXPECT_EQ(t.BLACKJACK, 0);
  EXPECT_EQ(t.SAVEACT.items, (std::array<std::uint8_t, 5>{0, 1, 0, 1, 0}));
  EXPECT_EQ(t.ACTIONS, t.SAVEACT);
  EXPECT_EQ(t.IMPULSE[1] - t.IMPULSE[4], 5);  // W to pick up

  DEAL_CARDS(key, player_key(2), 12, 2, 100, dealt);  // a second node, same phase
  EXPECT_EQ(dealt, 0);
  EXPECT_EQ(table(), t);
}

TEST_F(DealTest, ADealerAceAndTenIsBlackjack) {
  seat_players({100});
  // The player gets 2 and 3, the dealer an ace and a king.
  put_shoe({2, 1, 3, 13});
  set_phase(DEALING, {10});
  std::uint8_t dealt = 0;
  DEAL_CARDS(key, player_key(1), 11, 1, 100, dealt);
  EXPECT_EQ(table().BLACKJACK, DEALER_BLACKJACK);
}

}  // namespace
}  // namespace game::engine
