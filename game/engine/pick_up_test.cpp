/*
 * Deals from a fixed shoe to a table where seats 1 and 3 have bet and seat 2 has not, then
 * compares the player records with the cards expected. The deal has to come first, since
 * PULL_CARDS copies the cards it left on the table and acts only on a seat with an action code.
 */
#include "game/engine/pick_up.h"

#include <gtest/gtest.h>

#include "game/engine/deal.h"
#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"
#include "screens/ansi/ansi_screen_test_support.h"

namespace game::engine {
namespace {

using testing::hand;

class PickUpTest : public testing::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    screens::test::start_visit(door::kGraphicsAnsi);
    seat_players({100, 100, 100});
    put_shoe({2, 3, 4, 5, 6, 8});
    set_phase(DEALING, {10, 0, 10});
  }
};

TEST_F(PickUpTest, EachSeatTakesItsOwnCardsAndTheLastMovesTheTableOn) {
  std::uint8_t dealt = 0;
  DEAL_CARDS(key, player_key(1), 11, 1, 100, dealt);
  ASSERT_EQ(dealt, 1);
  std::int32_t bank = 0;
  // With no action code the call returns before bank is assigned, so it stays 0.
  PULL_CARDS(key, player_key(2), 12, 2, bank);  // seat 2 has no bet
  EXPECT_EQ(bank, 0);
  PULL_CARDS(key, player_key(3), 13, 3, bank);
  EXPECT_EQ(bank, 100);
  // Cards go round the betting seats: 2 to seat 1 and 3 to seat 3, then 5 and 6; the 4 in between
  // goes to neither.
  EXPECT_EQ(player(3).CARDS, hand({3, 6}));
  EXPECT_EQ(player(3).TOTALS[1], 9);
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(table().FUNC, PICKING_UP);

  PULL_CARDS(key, player_key(1), 11, 1, bank);
  EXPECT_EQ(player(1).CARDS, hand({2, 5}));
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, INSURANCE_SURRENDER);
  EXPECT_EQ(t.ACTIONS, t.SAVEACT);
}

TEST_F(PickUpTest, TheDealerClearsOnlyTheHandsItLeftOut) {
  // An old hand of 10 and 9 in each record tells the three outcomes apart: kept, cleared or
  // replaced.
  for (std::uint8_t seat = 1; seat <= 3; ++seat) {
    change_player(seat, [](store::PLAYERREC& p) { p.CARDS = hand({10, 9}); });
  }
  std::uint8_t dealt = 0;
  DEAL_CARDS(key, player_key(1), 11, 1, 100, dealt);
  std::int32_t bank = 0;
  PULL_CARDS(key, player_key(3), 13, 3, bank);  // a node that picked up before the reset
  RESETALLPLAYERCARDS(key);
  EXPECT_EQ(player(1).CARDS, hand({10, 9}));  // replaced at its own pick-up
  EXPECT_EQ(player(2).CARDS, hand({}));
  EXPECT_EQ(player(2).TOTALS[1], 0);
  EXPECT_EQ(player(3).CARDS, hand({3, 6}));
}

}  // namespace
}  // namespace game::engine
