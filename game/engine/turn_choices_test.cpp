/*
 * Checks the offers of turn_choices on records built in memory, without a table or a screen. One
 * table of cases covers totals, pairs, bank and split state; two further tests cover which hand is
 * in play and a hand with no free slot.
 */
#include "game/engine/turn_choices.h"

#include <gtest/gtest.h>

#include "game/engine/hand_fixture.h"
#include "game/engine/settlement.h"

namespace game::engine {
namespace {

using testing::hand;

// Cards 13 apart share a rank, so 6 and 19 are both sixes and 13 and 26 both kings. Ten and king
// are worth the same but differ in rank, which rules out a split.
TEST(TurnChoicesTest, DoubleOnTenOrElevenSplitOnOneRankEachWithTheBankToMatch) {
  struct Case {
    const char* name;
    store::DATXBBB cards;
    std::int32_t money;
    std::uint8_t split_state;
    bool live, double_down, split;
  } cases[] = {
      {"ace and nine: hard 10", hand({1, 9}), 100, NOT_SPLIT, true, true, false},
      {"six and five", hand({6, 5}), 100, NOT_SPLIT, true, true, false},
      {"six and six", hand({6, 19}), 100, NOT_SPLIT, true, false, true},
      {"seven and five", hand({7, 5}), 100, NOT_SPLIT, true, false, false},
      {"ten and king are no pair", hand({10, 13}), 100, NOT_SPLIT, true, false, false},
      {"two kings", hand({13, 26}), 100, NOT_SPLIT, true, false, true},
      {"two fives: both", hand({5, 18}), 100, NOT_SPLIT, true, true, true},
      {"bank equal to the bet", hand({5, 18}), 10, NOT_SPLIT, true, true, true},
      {"one unit short", hand({5, 18}), 9, NOT_SPLIT, true, false, false},
      {"three cards of ten", hand({2, 3, 5}), 100, NOT_SPLIT, true, false, false},
      {"first hand after a split", hand({5, 6}), 100, PLAYING_FIRST, true, false, false},
      {"bust", hand({10, 5, 13}), 100, NOT_SPLIT, false, false, false},
      {"21", hand({10, 5, 6}), 100, NOT_SPLIT, true, false, false},
  };
  for (const Case& c : cases) {
    store::PLAYERREC p;
    p.CARDS = c.cards;
    p.MONEY = c.money;
    p.SPLIT = c.split_state;
    // The bet is 10 in each case, so banks of 10 and 9 lie on either side of the limit.
    const TurnChoices choices = turn_choices(p, 10);
    EXPECT_EQ(choices.live, c.live) << c.name;
    EXPECT_EQ(choices.double_down, c.double_down) << c.name;
    EXPECT_EQ(choices.split, c.split) << c.name;
    EXPECT_FALSE(choices.full) << c.name;
  }
}

TEST(TurnChoicesTest, TheSecondHandOfASplitIsInPlayFirst) {
  store::PLAYERREC p;
  p.MONEY = 100;
  p.CARDS = hand({8, 3});
  p.CARDS2 = hand({21, 10, 5});
  p.SPLIT = PLAYING_SECOND;
  // Compares addresses, not cards: the moves write through this reference, so a copy would lose
  // the change.
  EXPECT_EQ(&hand_in_play(p), &p.CARDS2);
  EXPECT_FALSE(turn_choices(p, 10).live);  // 23: the second hand is bust
  p.SPLIT = PLAYING_FIRST;
  EXPECT_EQ(&hand_in_play(p), &p.CARDS);
  const TurnChoices first = turn_choices(p, 10);
  EXPECT_TRUE(first.live);
  EXPECT_FALSE(first.double_down);  // 11, but split hands are never doubled
}

// A hand can be live and full together; the turn step then lets it stand.
TEST(TurnChoicesTest, TenCardsFillTheHand) {
  store::PLAYERREC p;
  p.CARDS = hand({1, 14, 27, 40, 1, 14, 27, 40, 2, 15});  // eight aces and two twos: 12
  const TurnChoices choices = turn_choices(p, 10);
  EXPECT_TRUE(choices.live);
  EXPECT_TRUE(choices.full);
}

}  // namespace
}  // namespace game::engine
