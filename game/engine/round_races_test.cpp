// Nodes meeting in the middle of a round: several nodes reaching the deal
// at the same moment, and callers who leave while the table waits for
// them.

#include <gtest/gtest.h>

#include <optional>

#include <numeric>

#include "game/engine/deal.h"
#include "game/engine/insurance_step.h"
#include "game/engine/pay_me.h"
#include "game/engine/phases.h"
#include "game/engine/pick_up.h"
#include "game/engine/round_fixture.h"
#include "screens/ansi/ansi_screen_test_support.h"
#include "store/tables.h"

namespace game::engine {
namespace {

class RoundRacesTest : public testing::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    screens::test::start_visit(door::kGraphicsAnsi);
    seat_players({100, 100, 100});
  }
  // The table waits in `phase` for seats 1 and 2; seat 2's caller leaves.
  void seat_two_leaves_in(std::uint8_t phase) {
    if (table().CHAIRS[2] == 0) seat({12});  // back in seat 2 for this case
    set_phase(phase, {10, 10, 0});
    change_table([](store::GAMEREC& t) {
      t.SAVEACT.items = {1, 1, 0, 0, 0};
      t.ACTIONS.items = {0, 1, 0, 0, 0};
    });
    store::GIVEUPSEAT(key, 12);
  }
};

TEST_F(RoundRacesTest, NodesReachingTheDealTogetherDealOnce) {
  put_shoe({2, 3, 4, 5, 6, 8, 9, 10});
  set_phase(DEALING, {10, 10, 10});
  const std::vector<int> dealt = run_nodes(5, [&](int i) {
    std::uint8_t d = 0;
    DEAL_CARDS(key, player_key(1), 11, static_cast<std::uint8_t>(i % 3 + 1), 100, d);
    return d;
  });
  EXPECT_EQ(std::accumulate(dealt.begin(), dealt.end(), 0), 1);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.FUNC, PICKING_UP);
  EXPECT_EQ(t.TOPCARD, 9);  // eight cards dealt, once
  EXPECT_EQ(t.DATA[1], 2);
  EXPECT_EQ(t.CARDS[2], 10);
  expect_sound();
}

TEST_F(RoundRacesTest, ACallerLeavingDuringTheTurnPassesItOnAtOnce) {
  set_phase(TURNS, {10, 10, 10});
  change_table([](store::GAMEREC& t) {
    t.SAVEACT.items = {1, 1, 1, 0, 0};
    t.ACTIONS.items = {0, 2, 1, 0, 0};
  });
  store::GIVEUPSEAT(key, 12);
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{0, 0, 2, 0, 0}));
}

TEST_F(RoundRacesTest, ACallerLeavingAsTheLastPendingSeatLetsTheNextBeatMoveOn) {
  std::int32_t bank = 0;
  seat_two_leaves_in(PICKING_UP);
  PULL_CARDS(key, player_key(1), 11, 1, bank);
  EXPECT_EQ(table().FUNC, INSURANCE_SURRENDER);

  seat_two_leaves_in(INSURANCE_SURRENDER);
  std::uint8_t force = 0;
  char pending_key = 0;
  INS_SURRENDER(key, player_key(1), force, 11, 1, bank, pending_key);
  EXPECT_EQ(table().FUNC, TURNS);

  seat_two_leaves_in(SETTLEMENT);
  std::optional<Settling> settling;
  PAY_ME(key, player_key(1), 11, 1, settling);
  while (settling) turn_next_card(settling);
  EXPECT_EQ(table().FUNC, BETWEEN_ROUNDS);
}

}  // namespace
}  // namespace game::engine
