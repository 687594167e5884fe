#include "game/engine/bet_limits.h"

#include <gtest/gtest.h>

namespace game::engine {
namespace {

TEST(BetLimitsTest, TableLimitAndBankGiveTheEntrysBounds) {
  struct Case {
    std::int16_t limit;
    std::int32_t bank;
    int maximum, minimum, digits;
  } cases[] = {
      {500, 1000, 500, 5, 3},
      {500, 300, 300, 5, 3},    // the bank caps the maximum
      {500, 3, 3, 3, 3},        // and then the minimum
      {999, 5000, 999, 9, 3},
      {1000, 5000, 1000, 10, 4},
      {9999, 20000, 9999, 99, 4},
      {10000, 20000, 10000, 100, 5},
      {10000, 100000, 10000, 100, 5},  // a bank past 16 bits
      {101, 1, 1, 1, 3},
  };
  for (const Case& c : cases) {
    BetLimits b = table_bet_limits(c.limit);
    fit_to_bank(b, c.bank);
    EXPECT_EQ(b.maximum, c.maximum) << c.limit << " " << c.bank;
    EXPECT_EQ(b.minimum, c.minimum) << c.limit << " " << c.bank;
    EXPECT_EQ(b.digits, c.digits) << c.limit << " " << c.bank;
  }
}

TEST(BetLimitsTest, ABankAbove32767CountsAs32767) {
  BetLimits b{.maximum = 32767, .minimum = 327, .digits = 5};
  fit_to_bank(b, 40000);
  EXPECT_EQ(b.maximum, 32767);
  fit_to_bank(b, 32766);
  EXPECT_EQ(b.maximum, 32766);
}

// A bank of 60 at a table of 5 to 500; a bank of 3 at the same table takes
// 3 alone, and a bet of 4 is then above the bank, not below the least.
TEST(BetLimitsTest, ARefusedAmountIsToldWhichBoundItCrossed) {
  using screens::BetRefused;
  struct Case {
    std::int32_t bank, amount;
    BetRefused why;
  } cases[] = {
      {60, 61, BetRefused::above_bank},   {60, 500, BetRefused::above_bank},
      {60, 501, BetRefused::above_limit}, {60, 100000, BetRefused::above_limit},
      {60, 4, BetRefused::below_least},   {3, 4, BetRefused::above_bank},
      {3, 2, BetRefused::below_least},
  };
  for (const Case& c : cases) {
    BetLimits b = table_bet_limits(500);
    fit_to_bank(b, c.bank);
    EXPECT_EQ(why_refused(b, 500, c.amount), c.why) << c.bank << " " << c.amount;
  }
}

}  // namespace
}  // namespace game::engine
