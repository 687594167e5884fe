/*
 * Checks the settlement arithmetic on hands built in memory, with no table or store involved. One
 * test follows totals from CHECKVALUE through best_total and promote; the other runs a table of
 * complete seats through seat_winnings and compares the money returned. Cards are numbers that run
 * on from suit to suit, 13 to a suit, so 14 is an ace again and 21 an eight, and 13 is a king
 * worth ten.
 */
#include "game/engine/settlement.h"

#include <gtest/gtest.h>

#include "game/engine/hand_fixture.h"
#include "store/hand_totals.h"

namespace game::engine {
namespace {

using testing::hand;

// Left at their defaults, the second hand has no cards and the insurance is 0, so neither adds to
// the winnings and a row tests its first hand alone.
store::PLAYERREC player_with(store::DATXBBB cards, std::uint8_t status,
                             store::DATXBBB second = {}, std::int32_t insurance = 0) {
  store::PLAYERREC p;
  p.CARDS = cards;
  p.STATUS = status;
  p.CARDS2 = second;
  p.INSURANCE = insurance;
  return p;
}

TEST(SettlementTest, BestTotalIsTheSoftOneAndPromotionMovesItFirst) {
  store::DAT5BBB totals;
  store::CHECKVALUE(hand({1, 6}), totals);
  EXPECT_EQ(best_total(totals), 17);
  promote(totals);
  EXPECT_EQ(totals[1], 17);
  EXPECT_EQ(totals[2], 0);

  // Counting the ace as 11 would make 26, so there is no soft total and promote leaves the hard 16
  // in entry 1.
  store::CHECKVALUE(hand({1, 6, 9}), totals);  // the ace can only count 1
  promote(totals);
  EXPECT_EQ(totals[1], 16);
  // A bust total has to survive promotion unchanged, since hand_return recognises a bust by a
  // total over 21.
  store::CHECKVALUE(hand({10, 6, 9}), totals);
  promote(totals);
  EXPECT_EQ(totals[1], 25);
}

// Winnings include the returned stake, so a win on 10 is 20 and a push is 10. In the row with
// split eights, 18 and 19 both beat 17 and give 20 + 20 = 40. In the doubled row with insurance,
// the insurance gives 15 on the bet of 10, and the doubled stake of 20 comes back as a push, 35 in
// all.
TEST(SettlementTest, EveryPayoutRow) {
  constexpr std::uint8_t no_bj = 0;
  struct Case {
    const char* name;
    store::PLAYERREC player;
    std::int16_t bet;
    std::uint8_t dealer_bj;
    std::uint8_t dealer_best;
    std::int32_t won;
  } cases[] = {
      {"blackjack 10 pays 3 to 2", player_with(hand({1, 13}), HAND_BLACKJACK), 10, no_bj, 20, 25},
      {"blackjack 5 truncated", player_with(hand({1, 13}), HAND_BLACKJACK), 5, no_bj, 20, 12},
      {"blackjack against dealer blackjack", player_with(hand({1, 13}), HAND_BLACKJACK), 10,
       DEALER_BLACKJACK, 21, 10},
      {"win", player_with(hand({10, 9}), HAND_LIVE), 10, no_bj, 18, 20},
      {"win on dealer bust", player_with(hand({10, 2}), HAND_LIVE), 10, no_bj, 23, 20},
      {"push", player_with(hand({10, 8}), HAND_LIVE), 10, no_bj, 18, 10},
      {"loss", player_with(hand({10, 7}), HAND_LIVE), 10, no_bj, 18, 0},
      {"own bust loses before the dealer's", player_with(hand({10, 2, 10}), HAND_BUST), 10,
       no_bj, 25, 0},
      {"soft hand counts its best", player_with(hand({1, 7}), HAND_LIVE), 10, no_bj, 17, 20},
      {"21 of three cards against dealer blackjack", player_with(hand({7, 7, 7}), HAND_21), 10,
       DEALER_BLACKJACK, 21, 10},
      {"doubled 21 against 20", player_with(hand({6, 5, 10}), HAND_DOUBLED), 10, no_bj, 20, 40},
      {"doubled push", player_with(hand({6, 5, 9}), HAND_DOUBLED), 10, no_bj, 20, 20},
      {"doubled bust", player_with(hand({6, 5, 2, 10}), HAND_DOUBLED), 10, no_bj, 23, 0},
      {"split eights 18 and 19 against 17",
       player_with(hand({8, 10}), HAND_LIVE, hand({21, 14})), 10, no_bj, 17, 40},
      {"split: one wins, one busts",
       player_with(hand({8, 10}), HAND_LIVE, hand({21, 5, 10})), 10, no_bj, 17, 20},
      {"split ace and ten is 21, no blackjack",
       player_with(hand({1, 10}), HAND_21, hand({14, 5})), 10, no_bj, 21, 10},
      {"insurance 10 won, hand lost", player_with(hand({10, 9}), HAND_LIVE, {}, 1), 10,
       DEALER_BLACKJACK, 21, 15},
      {"insurance 5 won, halves to even", player_with(hand({10, 9}), HAND_LIVE, {}, 1), 5,
       DEALER_BLACKJACK, 21, 8},
      {"insurance on the bet as placed, not the doubled stake",
       player_with(hand({6, 5, 10}), HAND_DOUBLED, {}, 1), 10, DEALER_BLACKJACK, 21, 15 + 20},
      {"insurance beside a blackjack push", player_with(hand({1, 13}), HAND_BLACKJACK, {}, 1), 10,
       DEALER_BLACKJACK, 21, 15 + 10},
      {"a hand without cards wins nothing on a dealer bust", player_with(hand({}), HAND_LIVE),
       10, no_bj, 26, 0},
      {"nor as a blackjack", player_with(hand({}), HAND_BLACKJACK), 10, no_bj, 20, 0},
  };
  for (const Case& c : cases) {
    // The row's name is printed on failure, as all rows share this one line.
    EXPECT_EQ(seat_winnings(c.player, c.bet, c.dealer_bj, c.dealer_best), c.won) << c.name;
  }
}

}  // namespace
}  // namespace game::engine
