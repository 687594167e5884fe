#include "game/engine/table_view.h"

#include <gtest/gtest.h>

#include "game/engine/engine_fixture.h"
#include "game/engine/phases.h"
#include "game/engine/table_picture.h"
#include "screens/card_faces.h"
#include "screens/table_screens.h"
#include "store/keys.h"
#include "store/players.h"
#include "screens/ansi/ansi_layout.h"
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

// A screen drawn afresh mid-round shows the caller's own hands as they
// are, a split's both, with a doubled card kept face down until the seat
// is paid; before the offers the record may hold the last round's hand.
TEST_F(TableViewTest, TheOwnHandsAreDrawnAfreshAsTheyStand) {
  const std::uint8_t eight = 8, three = 3, two = 2, five = 5, nine = 9;
  const struct {
    const char* what;
    std::uint8_t func;
    std::uint8_t pending;  // the seat's action code
    std::array<std::uint8_t, 10> cards, cards2;
    std::uint8_t status, split;
    std::vector<std::uint8_t> up;  // cards drawn face up
    int backs;                     // cards drawn face down
    const char* score;
  } cases[] = {
      {"split, second hand in play", TURNS, HAS_TURN, {eight + 13, three}, {eight, two, five}, 0, 1,
       {eight + 13, three, eight, two, five}, 0, "15"},
      {"doubled in the turns", TURNS, 0, {five, three + 13, nine}, {}, 5, 0, {five, three + 13}, 1, " 8"},
      {"doubled, not yet paid", SETTLEMENT, 1, {five, three + 13, nine}, {}, 5, 0, {five, three + 13}, 1,
       " 8"},
      {"doubled and paid", SETTLEMENT, 0, {five, three + 13, nine}, {}, 5, 0,
       {five, three + 13, nine}, 0, "17"},
      {"last round's hand", PICKING_UP, 1, {five, three + 13, nine}, {}, 0, 0, {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    change_table([&](store::GAMEREC& t) {
      t.FUNC = c.func;
      t.BETS[1] = 10;
      t.ACTIONS[1] = c.pending;
    });
    store::PLAYERREC p = player(31);
    p.CARDS.items = c.cards;
    p.CARDS2.items = c.cards2;
    p.STATUS = c.status;
    p.SPLIT = c.split;
    bool ok = false;
    store::UPDATEPLAYER(p, ok);
    memory = &screens::test::start_visit(door::kGraphicsAnsi);
    screens::SHOWTABLEA();
    store::KEY2 own;
    store::IN100(31, own);
    std::int32_t bank = 0;
    show_own_hands(key, own, 1, bank);
    screens::test::AnsiScreen screen;
    screen.feed(memory->output);
    for (std::uint8_t card : c.up) {
      EXPECT_EQ(screen.count(std::string{screens::rank_letter(card), screens::suit_glyph(card)}), 1)
          << int(card);
    }
    EXPECT_EQ(screen.count("\xB1\xB1"), c.backs);
    if (*c.score) {
      EXPECT_NE(screen.find(c.score).first, 0);
      EXPECT_EQ(bank, 100);
      // The stake: the bet, once more for a split or a double.
      EXPECT_EQ(screen.text(screens::ansi::kBetColumn, screens::ansi::kInfoRow, 3), "20 ");
    }
  }
}

TEST_F(TableViewTest, EverySeatsLabelStaysTrueAsSeatsAreGivenUpAndTakenAgain) {
  add_player(33, 100);
  screens::test::AnsiScreen screen;
  const auto refresh_seen = [&] {
    SHOWTABLEPLAY(key, 1, shown);
    screen.feed(memory->output);
    memory->output.clear();
  };
  const int place_2_label_row = 11;  // the cards in the three rows under it
  const auto place_2 = [&] {
    std::string cells;
    for (int row = place_2_label_row; row <= place_2_label_row + 3; ++row) cells += screen.text(2, row, 31);
    return cells;
  };
  show_table_picture();
  phase(TURNS);
  hand({5, 6, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
  refresh_seen();
  EXPECT_NE(screen.find("Alias 31").first, 0) << "the caller's own name";
  EXPECT_NE(place_2().find("2 Alias 32"), std::string::npos);
  EXPECT_NE(place_2().find("5\x05"), std::string::npos);

  change_table([](store::GAMEREC& t) { t.CHAIRS[2] = 0; });
  refresh_seen();
  EXPECT_EQ(place_2(), std::string(4 * 31, ' ')) << "a seat given up is emptied";
  EXPECT_EQ(shown[2].items, (std::array<std::uint8_t, 10>{}));

  change_table([](store::GAMEREC& t) { t.CHAIRS[2] = 33; });
  refresh_seen();
  EXPECT_NE(place_2().find("2 Alias 33"), std::string::npos) << "labelled before any card";
  EXPECT_FALSE(refresh()) << "nothing changed, nothing drawn";

  show_table_picture();
  phase(BETTING);
  memory->output.clear();
  screen = {};
  SHOWSEATS(key, 1, shown);
  screen.feed(memory->output);
  EXPECT_NE(screen.find("Alias 31").first, 0) << "labels again on a new picture";
  EXPECT_NE(screen.find("2 Alias 33").first, 0);
}

TEST_F(TableViewTest, OnRipABetIsDrawnAgainWhenItChanges) {
  memory = &screens::test::start_visit(door::kGraphicsRip);
  show_table_picture();
  phase(BETTING);
  EXPECT_TRUE(refresh());
  EXPECT_NE(memory->output.find("No bet"), std::string::npos);
  EXPECT_FALSE(refresh());
  change_table([](store::GAMEREC& t) { t.BETS[2] = 20; });
  EXPECT_TRUE(refresh());
  EXPECT_NE(memory->output.find("Bet 20"), std::string::npos);
  EXPECT_EQ(memory->output.find("Alias 32"), std::string::npos) << "only the bet is drawn again";
}

// The deal drawn afresh (after the screen was cleared) shows the dealer's
// hand as this caller has seen it: the hole card face down until the
// caller's seat is settled, then the whole hand face up with its total.
TEST_F(TableViewTest, TheDealDrawnAfreshShowsTheDealersHandAsTheCallerSawIt) {
  struct Case {
    std::uint8_t func;
    std::uint8_t saveact;  // seat 1 dealt in
    std::uint8_t action;   // seat 1's action
    bool turned_up;
  };
  const Case cases[] = {
      {TURNS, 1, 2, false},
      {DEALERS_HAND, 1, 0, false},
      {SETTLEMENT, 1, 1, false},  // not yet paid
      {SETTLEMENT, 1, 0, true},
      {SETTLEMENT, 0, 0, false},  // sat the round out: nothing was turned up for this caller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.func) + " " + std::to_string(c.saveact) + std::to_string(c.action));
    change_table([&](store::GAMEREC& t) {
      t.FUNC = c.func;
      t.CARDS.items = {11, 6, 2};  // a jack in the hole, a 6 up, a 2 drawn: 18
      t.DATA[1] = 10;
      t.DATA[2] = 9;
      t.SAVEACT[1] = c.saveact;
      t.ACTIONS[1] = c.action;
    });
    memory->output.clear();
    SHOWCARDSX(key, 1);
    screens::test::AnsiScreen screen;
    screen.feed(memory->output);
    const auto face = [](std::uint8_t card) {
      return std::string{screens::rank_letter(card), screens::suit_glyph(card)};
    };
    EXPECT_NE(screen.find(face(6)).first, 0) << "the up card";
    EXPECT_EQ(screen.find(face(11)).first != 0, c.turned_up) << "the hole card";
    EXPECT_EQ(screen.find(face(2)).first != 0, c.turned_up) << "the drawn card";
    EXPECT_EQ(screen.find("18").first != 0, c.turned_up) << "the dealer's total";
  }
}

}  // namespace
}  // namespace game::engine
