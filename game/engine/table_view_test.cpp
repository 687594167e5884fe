#include "game/engine/table_view.h"

#include <gtest/gtest.h>

#include "game/engine/engine_fixture.h"
#include "game/engine/phases.h"
#include "screens/ansi/ansi_screen_test_support.h"

namespace game::engine {
namespace {

// Seat 1 is this node's caller; seat 2 another player whose hand the node
// draws from the player record.
class TableViewTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    add_player(31, 100);
    add_player(32, 100);
    seat({31, 32});
    memory = &screens::test::start_visit(door::kGraphicsAnsi);
    clear_shown(shown);
  }
  void hand(std::array<std::uint8_t, 10> cards, std::uint8_t status) {
    store::PLAYERREC p = player(32);
    p.CARDS.items = cards;
    p.STATUS = status;
    bool ok = false;
    store::UPDATEPLAYER(p, ok);
  }
  void phase(std::uint8_t func) {
    change_table([&](store::GAMEREC& t) { t.FUNC = func; });
  }
  // Refreshes the view; true when anything was sent to the caller.
  bool refresh() {
    memory->output.clear();
    SHOWTABLEPLAY(key, 1, shown);
    return !memory->output.empty();
  }

  ShownLists shown;
  door::MemoryCallerIo* memory = nullptr;
};

TEST_F(TableViewTest, OnlyCardsThatChangedAreDrawn) {
  phase(TURNS);
  hand({5, 6, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
  EXPECT_TRUE(refresh());
  EXPECT_EQ(shown[2].items, (std::array<std::uint8_t, 10>{5, 6}));
  EXPECT_FALSE(refresh()) << "nothing new, nothing drawn";

  hand({5, 6, 2, 3, 0, 0, 0, 0, 0, 0}, 0);  // two hits between beats
  EXPECT_TRUE(refresh());
  EXPECT_EQ(shown[2].items, (std::array<std::uint8_t, 10>{5, 6, 2, 3}));
  EXPECT_EQ(shown[1].items, (std::array<std::uint8_t, 10>{})) << "the own seat is not drawn here";
}

TEST_F(TableViewTest, ADoubledCardStaysFaceDownUntilTheTurnsAreOver) {
  phase(TURNS);
  hand({5, 6, 9, 0, 0, 0, 0, 0, 0, 0}, 5);
  EXPECT_TRUE(refresh());
  EXPECT_EQ(shown[2][3], FACE_DOWN);
  EXPECT_FALSE(refresh());
  phase(DEALERS_HAND);
  EXPECT_TRUE(refresh());
  EXPECT_EQ(shown[2][3], 9);
}

TEST_F(TableViewTest, AnOnlookerSeesEverySeatAndAMissingPlayerIsLeftForLater) {
  phase(PICKING_UP);
  hand({5, 6, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
  change_table([](store::GAMEREC& t) { t.CHAIRS[3] = 99; });  // no record
  memory->output.clear();
  SHOWTABLEPLAY(key, 0, shown);
  EXPECT_EQ(shown[2].items, (std::array<std::uint8_t, 10>{5, 6}));
  EXPECT_EQ(shown[3].items, (std::array<std::uint8_t, 10>{}));
}

}  // namespace
}  // namespace game::engine
