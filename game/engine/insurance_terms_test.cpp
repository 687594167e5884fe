/*
 * Checks the insurance and surrender arithmetic on plain numbers, with no table or player record
 * behind it.
 */
#include "game/engine/insurance_terms.h"

#include <gtest/gtest.h>

namespace game::engine {
namespace {

// A bet of 25 tells the two rules apart: the return is 75 / 2, whose cut half 37 is odd and goes
// up to 38, while the premium's half 12 is even and stays. The largest bet, 32767, triples to
// 98301, which needs the 32-bit product.
TEST(InsuranceTermsTest, HalvesGoToTheEvenNeighbourWhereRoundedAndAreCutWhereTruncated) {
  struct Case {
    std::int16_t bet;
    std::int32_t premium, won_back, surrender;
  } cases[] = {
      {10, 5, 15, 5}, {5, 2, 8, 2},  {7, 4, 10, 3}, {3, 2, 4, 1},
      {2, 1, 3, 1},   {25, 12, 38, 12}, {1, 0, 2, 0}, {32767, 16384, 49150, 16383},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bet);
    EXPECT_EQ(insurance_premium(c.bet), c.premium);
    EXPECT_EQ(insurance_return(c.bet), c.won_back);
    EXPECT_EQ(surrender_refund(c.bet), c.surrender);
  }
}

TEST(InsuranceTermsTest, OfferedOnAnAceUpAndABetAboveOneAffordableWithTwiceTheBet) {
  EXPECT_TRUE(insurance_offered(1, 2));
  EXPECT_TRUE(insurance_offered(40, 10));  // an ace of another suit
  EXPECT_FALSE(insurance_offered(1, 1));
  EXPECT_FALSE(insurance_offered(13, 10));  // a king
  EXPECT_FALSE(insurance_offered(2, 10));

  // A bank of exactly twice the bet is enough; one unit less is not.
  EXPECT_TRUE(insurance_affordable(10, 20));
  EXPECT_FALSE(insurance_affordable(10, 15));  // 10 > 7.5
  EXPECT_FALSE(insurance_affordable(10, 19));
  EXPECT_TRUE(insurance_affordable(5, 10));
  EXPECT_FALSE(insurance_affordable(5, 9));  // 5 > 4.5
}

}  // namespace
}  // namespace game::engine
