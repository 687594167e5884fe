/*
 * Tests the small services behind the screens: number and alias texts, the shoe, and the timing of
 * beats. The text cases are tables of input and expected output, so a new case is one more row.
 * The shoe and the clock give varying results, so their tests check properties instead of fixed
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "screens/clock_service.h"
#include "screens/shoe.h"
#include "screens/text_service.h"

namespace screens {
namespace {

TEST(TextServiceTest, FaceCodesAndMoney) {
  // Two base-36 digits: 60 is 36 + 24, hence "1O" with the letter O.
  const std::pair<std::int16_t, const char*> faces[] = {{0, "00"}, {1, "01"}, {35, "0Z"}, {36, "10"}, {60, "1O"}};
  for (auto [n, code] : faces) EXPECT_EQ(IN36(n), code) << n;
  const std::pair<std::int32_t, const char*> money[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-250, "-250"},
      {INT32_MIN, "-2,147,483,648"}};
  for (auto [amount, text] : money) EXPECT_EQ(STRINGMONEY(amount), text) << amount;
  EXPECT_EQ(BLANKSTRING21(), std::string(21, ' '));
}

TEST(TextServiceTest, TheSeatsWaitedForByAliasOrByNumber) {
  const struct {
    std::vector<SeatWaitedFor> seats;
    const char* by_alias;
    const char* by_number;
  } cases[] = {
      {{{2, "Bob"}}, "Bob", "seat 2"},
      {{{2, "Bob"}, {5, "Cy"}}, "Bob and Cy", "seats 2 and 5"},
      {{{1, "Al"}, {2, "Bob"}, {4, "Cy"}, {5, "Di"}}, "Al, Bob, Cy and Di", "seats 1, 2, 4 and 5"},
      {{{3, "Ed\x1b[2J"}}, "Ed?[2J", "seat 3"},  // an alias is shown as text only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(seats_waited_for(c.seats, true), c.by_alias);
    EXPECT_EQ(seats_waited_for(c.seats, false), c.by_number);
  }
}

TEST(ShoeTest, EveryCardFourTimesAndOrderVaries) {
  SHOEARR first{}, second{};
  SHUFFLEDECK(first);
  SHUFFLEDECK(second);
  std::map<int, int> counts;
  // Index 0 holds no card and must stay out of the count.
  for (int i = 1; i <= SHOESIZE; ++i) ++counts[first[i]];
  ASSERT_EQ(counts.size(), 52u);
  for (auto [card, count] : counts) {
    EXPECT_GE(card, 1);
    EXPECT_LE(card, 52);
    EXPECT_EQ(count, 4);
  }
  EXPECT_NE(first, second);  // equal by chance with probability far below 1e-300
}

TEST(BeatTest, BeatLengthFollowsTheCallersAndTheNextBeatIsAligned) {
  // A beat never drops below 2, even with no callers or one; from 2 up it equals their number.
  const std::pair<std::int16_t, std::int16_t> beats[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {5, 5}};
  for (auto [callers, beat] : beats) {
    std::int16_t wait = 7, n = callers;
    SETPERIODS(wait, n);
    EXPECT_EQ(n, beat) << callers;
    // The first argument must come back unchanged.
    EXPECT_EQ(wait, 7);
  }
  const std::int32_t next = TIMEIMPULSE(5);
  EXPECT_EQ(next % 5, 0);
  // Together with the upper bound this allows the current stamp itself: at 12 only 15 passes, at
  // 10 both 10 and 15 do.
  EXPECT_GT(next, TIMESTAMP() - 1);
  EXPECT_LE(next, TIMESTAMP() + 5);
}

}  // namespace
}  // namespace screens
