/*
 * Checks the text of totals and the search for a free slot, each over a table of hands. The texts
 * go through store::CHECKVALUE first, so they test the two routines together.
 */
#include "game/engine/hands.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/hand_totals.h"

namespace game::engine {
namespace {

// Fills the hand from slot 1; the slots after the last card stay empty.
store::DATXBBB hand_of(const std::vector<int>& cards) {
  store::DATXBBB hand;
  for (std::size_t i = 0; i < cards.size(); ++i) hand[i + 1] = static_cast<std::uint8_t>(cards[i]);
  return hand;
}

// Ace and 6 show both counts, 7 and 17. When the higher count is 21 it stands alone: ace, ace and
// 9 give "21", not "11,21".
TEST(HandsTest, TotalsTextOfHands) {
  struct Case {
    std::vector<int> cards;
    const char* text;
  } cases[] = {
      {{1, 6}, " 7,17"},     // ace + 6
      {{1, 14}, " 2,12"},    // two aces
      {{1, 13}, "21"},       // blackjack shows as 21 here
      {{1, 14, 9}, "21"},    // ace + ace + 9
      {{1, 5, 5}, "21"},     // ace + 5 + 5
      {{10, 2}, "12"},
      {{1, 2}, " 3,13"},
      {{10, 12, 2}, "BUST!"},  // 22
      {{10, 6, 9}, "BUST!"},
      {{5}, " 5"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    store::DAT5BBB totals;
    store::CHECKVALUE(hand_of(c.cards), totals);
    // Old text must be replaced, even by the empty text of an empty hand.
    std::string text = "stale";
    STRING_TOTALS(totals, text);
    EXPECT_EQ(text, c.text) << testing::PrintToString(c.cards);
  }
}

TEST(HandsTest, NextCardPositionIsTheFirstGap) {
  struct Case {
    std::vector<int> cards;
    int position;
  } cases[] = {
      {{}, 1},
      {{3, 4}, 3},
      {{3, 0, 5}, 2},  // a gap mid-hand is the next slot
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},  // full: no slot
  };
  for (const Case& c : cases) {
    // 99 is no slot, so the full hand's 0 must have been written.
    std::uint8_t position = 99;
    NEXTCARDPOSITION(hand_of(c.cards), position);
    EXPECT_EQ(position, c.position) << testing::PrintToString(c.cards);
  }
}

}  // namespace
}  // namespace game::engine
