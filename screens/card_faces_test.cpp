/*
 * Checks the card byte arithmetic on chosen cards, then over the whole pack.
 */
#include <gtest/gtest.h>

#include <set>

#include "screens/card_faces.h"

namespace screens {
namespace {

TEST(CardFacesTest, EachCardByteIsOneFaceAndRanksCountAsTheHandTotals) {
  struct Case {
    std::uint8_t card;
    char rank;
    char suit;
    bool red;
  };
  // Most of these sit where a suit begins or ends: 13 and 14 must fall in different suits, and
  // both kings have rank 0, the first letter in the table.
  const Case cases[] = {{1, 'A', '\x05', false},  {10, 'T', '\x05', false}, {13, 'K', '\x05', false},
                        {14, 'A', '\x04', true},   {24, 'J', '\x04', true},   {38, 'Q', '\x03', true},
                        {40, 'A', '\x06', false},  {52, 'K', '\x06', false}};
  for (const Case& c : cases) {
    EXPECT_EQ(rank_letter(c.card), c.rank) << int(c.card);
    EXPECT_EQ(suit_glyph(c.card), c.suit) << int(c.card);
    EXPECT_EQ(is_red(c.card), c.red) << int(c.card);
  }
  // A set drops duplicates, so a size of 52 proves that no two cards look alike.
  std::set<std::pair<char, char>> faces;
  for (std::uint8_t card = 1; card <= 52; ++card) {
    faces.insert({rank_letter(card), suit_glyph(card)});
    EXPECT_EQ(card_rank(card), card % 13);
  }
  EXPECT_EQ(faces.size(), 52u);
  EXPECT_FALSE(is_card(0));
  EXPECT_FALSE(is_card(53));
}

}  // namespace
}  // namespace screens
