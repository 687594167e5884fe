#include "game/engine/place_bets.h"

#include <gtest/gtest.h>

#include "game/engine/engine_fixture.h"
#include "game/engine/phases.h"
#include "screens/clock_service.h"

namespace game::engine {
namespace {

class BetRecordTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    seat({21, 22, 23});
    change_table([](store::GAMEREC& t) {
      t.FUNC = BETTING;
      t.IMPULSE[1] = screens::TIMESTAMP() + 100;
      t.IMPULSE[2] = screens::DATESTAMP();
    });
  }
};

TEST_F(BetRecordTest, TheBetThatCompletesTheTableEndsTheBettingAtOnce) {
  std::uint8_t ok = 0;
  GAMEBETUPDATE(key, 1, 10, ok);
  EXPECT_EQ(ok, 1);
  GAMEBETUPDATE(key, 3, 30, ok);
  EXPECT_EQ(table().FUNC, BETTING);  // seat 2 has not bet
  GAMEBETUPDATE(key, 2, 20, ok);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, DEALING);
  EXPECT_EQ(t.BETS.items, (std::array<std::int16_t, 5>{10, 20, 30, 0, 0}));
}

TEST_F(BetRecordTest, ABetAfterTheBettingIsRefused) {
  change_table([](store::GAMEREC& t) { t.FUNC = DEALING; });
  std::uint8_t ok = 1;
  GAMEBETUPDATE(key, 1, 10, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(table().BETS[1], 0);
  GAMEBETUPDATE(store::table_key(3), 1, 10, ok);  // no such table
  EXPECT_EQ(ok, 0);
  expect_sound();
}

}  // namespace
}  // namespace game::engine
