#include "game/engine/turn_step.h"

#include <gtest/gtest.h>

#include "game/engine/engine_state.h"
#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"
#include "game/engine/settlement.h"
#include "screens/ansi/ansi_screen_test_support.h"

namespace game::engine {
namespace {

using testing::hand;

class TurnStepTest : public testing::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    seat_players({90, 90});
    set_phase(TURNS, {10, 10});
    change_table([](store::GAMEREC& t) {
      t.CARDS = hand({10, 7});
      t.SAVEACT.items = {1, 1, 0, 0, 0};
      t.ACTIONS.items = {2, 1, 0, 0, 0};
    });
    engine.FIRSTPLAY = true;
  }
  void holding(store::DATXBBB cards) {
    change_player(1, [&](store::PLAYERREC& p) { p.CARDS = cards; });
  }
  // One beat of seat 1's node on the key the cycle read (0: none).
  std::uint8_t beat(char typed, std::uint8_t graphics = door::kGraphicsAnsi) {
    line = &screens::test::start_visit(graphics, "");
    std::uint8_t force = 9;
    char pending = typed;
    asking = PLAY_CARDS(key, player_key(1), force, 11, 1, pending);
    return force;
  }
  std::string screen_text() {
    screens::test::AnsiScreen screen;
    screen.feed(line->output);
    std::string all;
    for (int row = 1; row <= screens::test::AnsiScreen::kRows; ++row) {
      all += screen.row_text(row) + "\n";
    }
    return all;
  }
  std::array<std::uint8_t, 5> actions() { return table().ACTIONS.items; }
  door::MemoryCallerIo* line = nullptr;
  std::string asking;  // the keys the prompt waits for
};

TEST_F(TurnStepTest, ABlackjackEndsTheTurnWithItsFanfare) {
  holding(hand({1, 13}));
  beat(0, door::kGraphicsRip);
  EXPECT_EQ(asking, "");
  EXPECT_EQ(player(1).STATUS, HAND_BLACKJACK);
  EXPECT_NE(line->output.find("!|1\x1b" "0000$MUSIC$\r\n"), std::string::npos);
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));
}

TEST_F(TurnStepTest, HitsUntilBustThenTheTurnPasses) {
  put_shoe({3, 10});
  holding(hand({10, 2}));
  EXPECT_EQ(beat('H'), 1);  // 15: asks for the next beat at once
  EXPECT_EQ(player(1).CARDS, hand({10, 2, 3}));
  EXPECT_EQ(actions()[0], 2);
  EXPECT_EQ(beat(0), 0);
  EXPECT_EQ(asking, "HS") << "the prompt waits for the next key";
  beat('H');
  beat(0);
  EXPECT_EQ(asking, "");
  EXPECT_EQ(player(1).STATUS, HAND_BUST);
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));
  EXPECT_NE(screen_text().find("BUST!"), std::string::npos);
}

TEST_F(TurnStepTest, SplitEightsPlayTheSecondHandFirst) {
  put_shoe({3, 13, 10});
  holding(hand({8, 21}));
  EXPECT_EQ(beat('P'), 1);
  EXPECT_EQ(player(1).SPLIT, PLAYING_SECOND);
  EXPECT_EQ(player(1).CARDS2, hand({8, 13}));  // 18
  EXPECT_EQ(beat('S'), 1);  // standing on the second hand: the first is next
  EXPECT_EQ(player(1).SPLIT, PLAYING_FIRST);
  EXPECT_EQ(actions()[0], 2);
  beat('D');  // 11, but a split hand is never doubled: nothing happens
  EXPECT_EQ(player(1).CARDS, hand({21, 3}));
  beat('H');
  EXPECT_EQ(player(1).CARDS, hand({21, 3, 10}));  // 21 ends it at the next beat
  beat(0);
  EXPECT_EQ(player(1).STATUS, HAND_21);
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));
  EXPECT_EQ(player(1).MONEY, 80);
}

TEST_F(TurnStepTest, ADealerBlackjackEndsEveryTurnAsItBegins) {
  change_table([](store::GAMEREC& t) {
    t.CARDS = hand({13, 1});
    t.BLACKJACK = DEALER_BLACKJACK;
  });
  holding(hand({10, 6}));
  beat('H');
  EXPECT_EQ(asking, "");
  EXPECT_EQ(player(1).CARDS, hand({10, 6}));
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));
}

TEST_F(TurnStepTest, TheTurnEndsWhenItsTimeIsUpAndATenCardHandStands) {
  holding(hand({10, 6}));
  change_table([](store::GAMEREC& t) { t.IMPULSE[1] = screens::TIMESTAMP() - 1; });
  EXPECT_EQ(beat(0), 0);
  EXPECT_EQ(asking, "");
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));

  change_table([](store::GAMEREC& t) {
    t.ACTIONS.items = {2, 1, 0, 0, 0};
    t.IMPULSE[1] = screens::TIMESTAMP() + 100;
  });
  const store::DATXBBB full = hand({1, 14, 27, 40, 1, 14, 27, 40, 2, 15});
  holding(full);
  beat('H');
  EXPECT_EQ(player(1).CARDS, full);
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));
}

TEST_F(TurnStepTest, OnlyTheSeatHoldingTheTurnActs) {
  holding(hand({10, 6}));
  line = &screens::test::start_visit(door::kGraphicsAnsi, "");
  std::uint8_t force = 0;
  char pending = 'H';
  EXPECT_EQ(PLAY_CARDS(key, player_key(2), force, 12, 2, pending), "");
  EXPECT_EQ(line->output, "");
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{2, 1, 0, 0, 0}));
}

// The table's own keys go back to the play cycle, which opens them over the
// prompt while the turn's time runs on; the chat's only with another caller
// seated. The prompt still waits for hit, stand or double.
TEST_F(TurnStepTest, TheHelpAndTheChatGoBackToTheCycle) {
  holding(hand({6, 5}));
  const std::int16_t seats = engine.PCOUNT;
  struct Case {
    std::int16_t seats;
    char typed;
    char handed;
  };
  const Case cases[] = {{2, '?', '?'}, {2, 'C', 'C'}, {2, 'O', 'O'}, {1, '?', '?'}, {1, 'C', 0}};
  for (const Case& c : cases) {
    engine.PCOUNT = c.seats;
    line = &screens::test::start_visit(door::kGraphicsAnsi, "");
    std::uint8_t force = 0;
    char pending = c.typed;
    EXPECT_EQ(PLAY_CARDS(key, player_key(1), force, 11, 1, pending), "HSD") << c.typed;
    EXPECT_EQ(pending, c.handed) << c.typed;
    EXPECT_EQ(player(1).CARDS, hand({6, 5})) << c.typed;
    EXPECT_EQ(player(1).MONEY, 90) << c.typed;
    EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{2, 1, 0, 0, 0})) << c.typed;
  }
  engine.PCOUNT = seats;
}

// A caller typing a message has the keys in the editor (the play cycle
// hands the step none): the turn waits. A turn whose time is up is ended by
// any node, not only by the busy node of the seat in turn.
TEST_F(TurnStepTest, WithoutAKeyTheTurnWaitsAndAnyNodeEndsItOnceOverdue) {
  holding(hand({6, 5}));
  beat(0);
  EXPECT_EQ(player(1).CARDS, hand({6, 5}));
  EXPECT_EQ(player(1).MONEY, 90);
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{2, 1, 0, 0, 0}));

  change_table([](store::GAMEREC& t) { t.IMPULSE[1] = screens::TIMESTAMP() - 1; });
  change_player(2, [](store::PLAYERREC& p) { p.CARDS = hand({10, 6}); });
  line = &screens::test::start_visit(door::kGraphicsAnsi, "");
  std::uint8_t force = 0;
  char pending = 0;
  PLAY_CARDS(key, player_key(2), force, 12, 2, pending);  // seat 2's node
  EXPECT_EQ(actions(), (std::array<std::uint8_t, 5>{0, 2, 0, 0, 0}));
  EXPECT_GT(table().IMPULSE[1], screens::TIMESTAMP()) << "seat 2's turn has its own time";
}

}  // namespace
}  // namespace game::engine
