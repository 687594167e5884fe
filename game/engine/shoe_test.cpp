/*
 * Covers the shoe at three levels: the reserve rule as plain arithmetic, take_card and
 * install_shoe on a record in memory, and the two locked steps on a stored table. The step tests
 * read the table back after each change, because what matters is the record that other nodes would
 * find. Shuffled shoes differ from run to run, so drawn cards are compared with the shoe that was
 * installed, not with fixed values.
 */
#include "game/engine/shoe.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "game/engine/engine_fixture.h"
#include "game/engine/phases.h"
#include "screens/clock_service.h"

namespace game::engine {
namespace {

// The pairs sit on either side of the limit: five players keep back 42 cards, so 165 leaves 43 and
// passes, while 166 leaves 42 and does not.
TEST(ShoeReserveTest, SevenCardsPerPlayerAndSevenForTheDealer) {
  struct Case {
    std::int16_t topcard;
    int seated;
    bool reshuffle;
  } cases[] = {
      {0, 1, true},  // never shuffled
      {1, 5, false},
      {193, 1, false}, {194, 1, true},
      {165, 5, false}, {166, 5, true},
      {179, 3, false}, {180, 3, true},
      {209, 1, true},  // used up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shoe_needs_reshuffle(c.topcard, c.seated), c.reshuffle)
        << c.topcard << " with " << c.seated;
  }
}

// Every card value four times, as a shoe must hold them.
void expect_four_decks(const store::DAT208BBB& shoe) {
  std::map<int, int> count;
  for (std::uint8_t card : shoe) ++count[card];
  // 52 different values, all within 1 to 52 and four of each, make exactly 208 cards; a missing or
  // repeated card breaks one of these checks.
  ASSERT_EQ(count.size(), 52u);
  for (const auto& [card, n] : count) {
    EXPECT_GE(card, 1);
    EXPECT_LE(card, 52);
    EXPECT_EQ(n, 4) << card;
  }
}

TEST(ShoeDrawTest, DrawsInOrderAndReplacesAShoeWithNoCardLeft) {
  store::GAMEREC rec;
  screens::SHOEARR shoe{};
  screens::SHUFFLEDECK(shoe);
  install_shoe(rec, shoe);
  EXPECT_EQ(take_card(rec), shoe[1]);
  EXPECT_EQ(take_card(rec), shoe[2]);
  EXPECT_EQ(rec.TOPCARD, 3);

  // The last card must still come from the old shoe; replacing it one draw early would fail here.
  rec.TOPCARD = 208;
  EXPECT_EQ(take_card(rec), shoe[208]);
  // One past the end, never shuffled, and negative: each must bring a complete new shoe, whose
  // first card is the one given, so TOPCARD ends at 2.
  for (std::int16_t topcard : {209, 0, -4}) {
    rec.TOPCARD = topcard;
    const std::uint8_t card = take_card(rec);
    EXPECT_EQ(card, rec.SHOE[1]) << topcard;
    EXPECT_EQ(rec.TOPCARD, 2) << topcard;
    expect_four_decks(rec.SHOE);
  }
}

class ShoeStepsTest : public testing::EngineTest {};

TEST_F(ShoeStepsTest, OnlyTheFirstShoeLandsAndOpensTheBetting) {
  seat({7});
  // Leaves the remains of a finished round in the record, so the zeros checked below prove that
  // the new shoe cleared them.
  change_table([](store::GAMEREC& t) {
    t.BETS[1] = 10;
    t.CARDS[1] = 5;
    t.DATA[1] = 6;
    t.ACTIONS[1] = 1;
    t.BLACKJACK = 4;
  });
  screens::SHOEARR first{}, second{};
  screens::SHUFFLEDECK(first);
  screens::SHUFFLEDECK(second);
  const std::int32_t before = screens::TIMESTAMP();
  GAMECARDUPDATE(key, first);
  // Finds the table in BETTING and must change nothing; the card-by-card comparison with `first`
  // shows it.
  GAMECARDUPDATE(key, second);  // a racing node, one step late

  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, BETTING);
  EXPECT_EQ(t.TOPCARD, 1);
  for (std::size_t i = 1; i <= 208; ++i) ASSERT_EQ(t.SHOE[i], first[i]) << i;
  EXPECT_EQ(t.BLACKJACK, 0);
  EXPECT_EQ(t.BETS[1], 0);
  EXPECT_EQ(t.CARDS[1], 0);
  EXPECT_EQ(t.DATA[1], 0);
  EXPECT_EQ(t.ACTIONS[1], 0);
  EXPECT_GE(t.IMPULSE[1] - t.IMPULSE[4], 20);
  EXPECT_LE(t.IMPULSE[4] - before, 1);
  EXPECT_EQ(t.IMPULSE[2], screens::DATESTAMP());
  expect_sound();
}

TEST_F(ShoeStepsTest, AnotherCardDrawsForTheSeatInTurnAndGivesTwentySeconds) {
  seat({7, 8});
  screens::SHOEARR shoe{};
  screens::SHUFFLEDECK(shoe);
  GAMECARDUPDATE(key, shoe);
  // `items` counts from 0, so the 2 in its second place gives the turn to seat 2.
  change_table([](store::GAMEREC& t) {
    t.FUNC = TURNS;
    t.ACTIONS.items = {0, 2, 0, 0, 0};
  });
  const std::int32_t now = 40000, today = 20260314;
  std::array<std::uint8_t, 1> hit{};
  std::array<std::uint8_t, 2> split{};
  ANOTHERCARD(key, 2, hit, now, today);
  // Continues where the hit stopped: the hit took card 1, the split takes 2 and 3, and TOPCARD
  // stands at 4.
  ANOTHERCARD(key, 2, split, now, today);
  EXPECT_EQ(hit[0], shoe[1]);
  EXPECT_EQ(split, (std::array<std::uint8_t, 2>{shoe[2], shoe[3]}));
  const store::GAMEREC t = table();
  EXPECT_EQ(t.TOPCARD, 4);
  EXPECT_EQ(t.IMPULSE[1], 40020);
  EXPECT_EQ(t.IMPULSE[2], 20260314);
  EXPECT_EQ(t.IMPULSE[4], 40000);

  // Nothing is drawn for a seat without the turn, at a table past the
  // turns, or at a table that does not exist.
  const struct {
    const char* what;
    store::KEY1 table;
    std::uint8_t seat;
    std::uint8_t phase;
  } cases[] = {{"a seat waiting for its turn", key, 1, TURNS},
               {"the turns are over", key, 2, DEALERS_HAND},
               {"no such table", store::table_key(2), 2, TURNS}};
  for (const auto& c : cases) {
    // Always changes the fixture's own table, even in the last case, where the key passed to
    // ANOTHERCARD names another one.
    change_table([&](store::GAMEREC& rec) { rec.FUNC = c.phase; });
    // Starts with nines, so the zeros expected below must have been written by the call.
    std::array<std::uint8_t, 2> none{9, 9};
    ANOTHERCARD(c.table, c.seat, none, now, today);
    EXPECT_EQ(none, (std::array<std::uint8_t, 2>{})) << c.what;
    EXPECT_EQ(table().TOPCARD, 4) << c.what;
  }
}

}  // namespace
}  // namespace game::engine
