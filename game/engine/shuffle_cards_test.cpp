/*
 * Runs SHUFFLE_CARDS as a seated node would, on a stored table between rounds, and checks both
 * what the caller is sent and what becomes of the record. Each test sets the deadline ahead or
 * just past, then calls shuffle(), which starts a visit in the chosen display mode and returns the
 * output of that one step.
 */
#include "game/engine/shuffle_cards.h"

#include <gtest/gtest.h>

#include "game/engine/engine_fixture.h"
#include "game/engine/phases.h"
#include "screens/ansi/ansi_screen_test_support.h"
#include "screens/clock_service.h"
#include "screens/rip/rip_check.h"

namespace game::engine {
namespace {

class ShuffleCardsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // SHUFFLE_CARDS returns at once at a table with nobody seated, so each test needs this player.
    seat({41});
  }
  void deadline_in(std::int32_t seconds) {
    change_table([&](store::GAMEREC& t) {
      t.IMPULSE[1] = screens::TIMESTAMP() + seconds;
      t.IMPULSE[2] = screens::DATESTAMP();
    });
  }
  std::string shuffle(std::uint8_t graphics) {
    door::MemoryCallerIo& memory = screens::test::start_visit(graphics);
    // Drops whatever starting the visit wrote, so an empty result means the step itself sent
    // nothing.
    memory.output.clear();
    SHUFFLE_CARDS(key, 500);
    return memory.output;
  }
};

TEST_F(ShuffleCardsTest, ANewTableIsShuffledOncePhaseZerosTimeIsUp) {
  deadline_in(100);
  EXPECT_FALSE(shuffle(door::kGraphicsAnsi).empty()) << "the shuffle screen";
  EXPECT_EQ(table().FUNC, BETWEEN_ROUNDS);
  // TOPCARD 0 calls for a shuffle, but before the deadline only the screen is shown and no shoe is
  // installed.
  EXPECT_EQ(table().TOPCARD, 0);

  deadline_in(-1);
  shuffle(door::kGraphicsAnsi);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, BETTING);
  EXPECT_EQ(t.TOPCARD, 1);
}

TEST_F(ShuffleCardsTest, AShoeWithItsReserveStaysAndTheTableMovesOnAtTheDeadline) {
  change_table([](store::GAMEREC& t) {
    t.TOPCARD = 193;  // one player: 14 cards kept back, 15 left
    // A marker: if a new shoe were installed, TOPCARD would be back at 1, and this card would
    // probably differ too.
    t.SHOE[193] = 7;
  });
  deadline_in(100);
  EXPECT_TRUE(shuffle(door::kGraphicsAnsi).empty()) << "no shuffle screen";
  EXPECT_EQ(table().FUNC, BETWEEN_ROUNDS);
  deadline_in(-1);
  shuffle(door::kGraphicsAnsi);
  EXPECT_EQ(table().FUNC, BETTING);
  EXPECT_EQ(table().TOPCARD, 193);
  EXPECT_EQ(table().SHOE[193], 7);
}

TEST_F(ShuffleCardsTest, TheRipShuffleSceneIsValidRipAndPastesTheTableBack) {
  deadline_in(-1);
  const std::string out = shuffle(door::kGraphicsRip);
  const screens::rip::check::Parse p = screens::rip::check::parse(out);
  for (const std::string& fault : p.faults) ADD_FAILURE() << fault;
  ASSERT_FALSE(p.commands.empty());
  // The save must be the first command and the paste the last, or part of the shuffle picture
  // would stay on the table.
  EXPECT_EQ(p.commands.front().name, "1C");
  EXPECT_EQ(p.commands.back().name, "1P");
  EXPECT_EQ(table().FUNC, BETTING);
}

}  // namespace
}  // namespace game::engine
