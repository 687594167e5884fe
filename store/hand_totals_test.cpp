#include "store/hand_totals.h"

#include <gtest/gtest.h>

#include <vector>

namespace store {
namespace {

TEST(HandTotalsTest, HardSoftAndCollapsedTotals) {
  struct Case {
    std::vector<int> cards;  // slot by slot, 0 = empty
    int hard, soft;
  } cases[] = {
      {{1, 6}, 7, 17},          // ace + 6
      {{1, 14}, 2, 12},         // two aces: only one counts 11
      {{1, 13}, 21, 0},         // ace + king: blackjack as one 21
      {{1, 6, 9}, 16, 0},       // soft total would bust
      {{10, 6, 9}, 25, 0},      // a bust keeps its hard total
      {{11, 12}, 20, 0},        // jack (11) and queen (12) are ten-valued
      {{26, 39, 52}, 30, 0},    // remainder 0: kings of every suit
      {{5, 0, 1}, 6, 16},       // a gap mid-hand does not stop the count
      {{}, 0, 0},
      {{1, 2, 3, 1, 2, 1, 1, 1, 1, 1}, 14, 0},  // ten slots
  };
  for (const Case& c : cases) {
    DATXBBB hand;
    for (std::size_t i = 0; i < c.cards.size(); ++i) {
      hand[i + 1] = static_cast<std::uint8_t>(c.cards[i]);
    }
    DAT5BBB totals;
    totals.fill(9);
    CHECKVALUE(hand, totals);
    EXPECT_EQ(totals[1], c.hard) << testing::PrintToString(c.cards);
    EXPECT_EQ(totals[2], c.soft) << testing::PrintToString(c.cards);
    EXPECT_EQ(totals[3] + totals[4] + totals[5], 0);
  }
}

}  // namespace
}  // namespace store
