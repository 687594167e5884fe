/*
 * Drives insure and surrender directly against a stored table and player records, then reads both
 * back to check the bank, the insurance mark and the seat's action. Three seats bet 10, 10 and 25
 * from banks of 90, 15 and 100, so the odd bet shows the rounding and the small bank the refusal.
 */
#include "game/engine/insurance_moves.h"

#include <gtest/gtest.h>

#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"

namespace game::engine {
namespace {

using testing::hand;

class InsuranceMovesTest : public testing::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    seat_players({90, 15, 100});
    set_phase(INSURANCE_SURRENDER, {10, 10, 25});
    change_table([](store::GAMEREC& t) {
      t.SAVEACT.items = {1, 1, 1, 0, 0};
      t.ACTIONS = t.SAVEACT;
    });
  }
  void dealer(store::DATXBBB cards) {
    change_table([&](store::GAMEREC& t) { t.CARDS = cards; });
  }
};

TEST_F(InsuranceMovesTest, ThePremiumIsTakenAndPaysOnlyAgainstADealerBlackjack) {
  // The up card is slot 2, so this ace is showing over a hidden king.
  dealer(hand({13, 1}));
  store::PLAYERREC p;
  EXPECT_TRUE(insure(key, player_key(1), table(), 1, p));
  EXPECT_EQ(player(1).MONEY, 85);
  EXPECT_EQ(player(1).INSURANCE, 1);
  EXPECT_EQ(p, player(1));
  EXPECT_EQ(table().ACTIONS[1], 0);

  dealer(hand({9, 1}));
  EXPECT_TRUE(insure(key, player_key(3), table(), 3, p));
  EXPECT_EQ(player(3).MONEY, 88);  // 12.5 rounds to 12
  EXPECT_EQ(player(3).INSURANCE, 0);
}

TEST_F(InsuranceMovesTest, NoInsuranceWithoutAnAceUpOrTwiceTheBetInTheBank) {
  dealer(hand({13, 1}));
  store::PLAYERREC p;
  EXPECT_FALSE(insure(key, player_key(2), table(), 2, p));  // 10 > 15 / 2
  EXPECT_EQ(player(2).MONEY, 15);
  EXPECT_EQ(table().ACTIONS[2], 1);
  // The ace is now in slot 1, face down: still a blackjack, but the king showing gives no offer.
  dealer(hand({1, 13}));
  EXPECT_FALSE(insure(key, player_key(1), table(), 1, p));
  EXPECT_EQ(player(1).MONEY, 90);
}

TEST_F(InsuranceMovesTest, SurrenderGivesHalfBackAndTakesTheSeatOutOfTheRound) {
  dealer(hand({13, 1}));
  store::PLAYERREC p;
  surrender(key, player_key(3), table(), 3, p);
  EXPECT_EQ(player(3).MONEY, 112);
  // SAVEACT must be cleared along with ACTIONS, and seat 1 must keep its own mark.
  const store::GAMEREC t = table();
  EXPECT_EQ(t.BETS[3], 0);
  EXPECT_EQ(t.SAVEACT[3], 0);
  EXPECT_EQ(t.ACTIONS[3], 0);
  EXPECT_EQ(t.SAVEACT[1], 1);
}

}  // namespace
}  // namespace game::engine
