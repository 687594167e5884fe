#include "game/engine/insurance_step.h"

#include <gtest/gtest.h>

#include "game/engine/engine_state.h"
#include "game/engine/insurance_moves.h"
#include "game/engine/phase_end.h"
#include "game/engine/phases.h"
#include "game/engine/round_fixture.h"
#include "game/engine/settlement.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/ansi/ansi_screen_test_support.h"

namespace game::engine {
namespace {

using testing::hand;

class InsuranceStepTest : public testing::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    seat_players({100, 100});
    set_phase(INSURANCE_SURRENDER, {10, 10});
    change_table([](store::GAMEREC& t) {
      t.CARDS = hand({13, 1});  // a dealer's ace up over a king: blackjack
      t.SAVEACT.items = {1, 1, 0, 0, 0};
      t.ACTIONS = t.SAVEACT;
    });
    change_player(1, [](store::PLAYERREC& p) { p.CARDS = hand({10, 7}); });
    change_player(2, [](store::PLAYERREC& p) { p.CARDS = hand({10, 7}); });
    engine.FIRSTIN = true;
  }
  // One step of seat 1's node on the key the cycle read (0: none); the key
  // it leaves.
  char step(char pending) {
    line = &screens::test::start_visit(door::kGraphicsAnsi, "");
    std::uint8_t force = 9;
    std::int32_t bank = 0;
    asking = INS_SURRENDER(key, player_key(1), force, 11, 1, bank, pending);
    EXPECT_EQ(force, 0);
    return pending;
  }
  door::MemoryCallerIo* line = nullptr;
  std::string asking;  // the keys the prompt waits for
};

TEST_F(InsuranceStepTest, AnswersEndTheSeatsPartAndTheLastAnswerEndsThePhase) {
  EXPECT_EQ(step('I'), 0);  // taken
  EXPECT_EQ(asking, "");
  EXPECT_EQ(player(1).MONEY, 95);
  EXPECT_EQ(player(1).INSURANCE, 1);
  EXPECT_EQ(table().ACTIONS.items, (std::array<std::uint8_t, 5>{0, 1, 0, 0, 0}));

  line = &screens::test::start_visit(door::kGraphicsAnsi, "");
  std::uint8_t force = 0;
  std::int32_t bank = 0;
  char pending = 'S';
  INS_SURRENDER(key, player_key(2), force, 12, 2, bank, pending);
  EXPECT_EQ(bank, 105);
  const store::GAMEREC t = table();
  EXPECT_EQ(t.BETS[2], 0);
  EXPECT_EQ(t.FUNC, TURNS);  // nobody left to answer
  EXPECT_EQ(t.ACTIONS.items, (std::array<std::uint8_t, 5>{2, 0, 0, 0, 0}));
}

// The help's key is left to the cycle, the turn's keys are dropped; the
// prompt asks on until an answer.
TEST_F(InsuranceStepTest, OtherKeysAreDroppedAndTheSeatWaitsForItsAnswer) {
  const struct {
    char typed;
    char left;
  } cases[] = {{'H', 0}, {'P', 0}, {0, 0}, {'?', '?'}};
  for (const auto& c : cases) {
    EXPECT_EQ(step(c.typed), c.left) << c.typed;
    EXPECT_EQ(asking, "GIS") << c.typed;
    EXPECT_EQ(table().ACTIONS[1], 1) << c.typed;
    EXPECT_EQ(player(1).MONEY, 100) << c.typed;
  }
  EXPECT_EQ(step('G'), 0);
  EXPECT_EQ(asking, "");
  EXPECT_EQ(table().ACTIONS[1], 0);
}

TEST_F(InsuranceStepTest, ASeatThatPressesNothingIsDoneWhenThePhaseTimeIsUp) {
  change_table([](store::GAMEREC& t) { t.IMPULSE[1] = screens::TIMESTAMP() - 1; });
  EXPECT_EQ(step(0), 0);
  EXPECT_EQ(asking, "");
  EXPECT_EQ(table().FUNC, TURNS) << "every seat's part is over";
  EXPECT_EQ(player(1).MONEY, 100);
}

TEST_F(InsuranceStepTest, ABlackjackIsPassedOverWithoutAnOffer) {
  change_player(1, [](store::PLAYERREC& p) { p.CARDS = hand({1, 13}); });
  step('I');
  EXPECT_EQ(player(1).STATUS, HAND_TWO_CARD_21);
  EXPECT_EQ(player(1).MONEY, 100);
  EXPECT_EQ(table().ACTIONS[1], 0);
  screens::test::AnsiScreen screen;
  screen.feed(line->output);
  EXPECT_NE(screen.find("BJ!").first, 0);
}

// The offers come before the turn with the same S key for another answer:
// they say what they are, under a heading that is not the turn's, and they
// go as soon as nothing waits for them, however the seat's part ended.
TEST_F(InsuranceStepTest, TheOffersSayWhatTheyAreAndGoWhenTheyWaitNoMore) {
  const struct {
    const char* how;
    std::uint8_t up_card;
    const char* title;
    char typed;
    bool moved_on;  // the phase ended by another node instead
  } cases[] = {
      {"ace, answered", 1, "The dealer shows an ace: insure", 'G', false},
      {"seven, answered", 7, "surrender and half your bet comes back", 'G', false},
      {"seven, phase ended elsewhere", 7, "surrender and half your bet comes back", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    change_table([&](store::GAMEREC& t) { t.CARDS = hand({13, c.up_card}); });
    engine.FIRSTIN = true;
    step(0);
    screens::test::AnsiScreen screen;
    screen.feed(line->output);
    EXPECT_NE(screen.find("Before your turn:").second, 0);
    EXPECT_NE(screen.find(c.title).second, 0);
    EXPECT_EQ(screen.find("I insurance").second != 0, c.up_card == 1);
    EXPECT_EQ(screen.find("Your move:").second, 0) << "the turn's heading at the offers";
    if (c.moved_on) {
      change_table([](store::GAMEREC& t) { t.FUNC = TURNS; });
      line->output.clear();
      close_offers();
    } else {
      step(c.typed);
    }
    screen.feed(line->output);
    EXPECT_EQ(screen.find("Before your turn").second, 0);
    EXPECT_EQ(screen.find("S surrender").second, 0);
    EXPECT_FALSE(engine.offers_drawn);
    set_phase(INSURANCE_SURRENDER, {10, 10});
    change_table([](store::GAMEREC& t) {
      t.CARDS = hand({13, 1});
      t.SAVEACT.items = {1, 1, 0, 0, 0};
      t.ACTIONS = t.SAVEACT;
    });
  }
}

// Half the bet back, half lost, and nothing at stake any more.
TEST_F(InsuranceStepTest, ASurrenderSaysWhatCameBackAndShowsTheBetGone) {
  const struct {
    std::int16_t bet;
    const char* said;
    std::int32_t bank;
  } cases[] = {{10, "You surrender: 5 comes back to your bank, 5 goes to the house.", 105},
               {25, "You surrender: 12 comes back to your bank, 13 goes to the house.", 112}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bet);
    set_phase(INSURANCE_SURRENDER, {c.bet, 10});
    change_table([](store::GAMEREC& t) {
      t.SAVEACT.items = {1, 1, 0, 0, 0};
      t.ACTIONS = t.SAVEACT;
    });
    change_player(1, [](store::PLAYERREC& p) { p.MONEY = 100; });
    engine.FIRSTIN = true;
    step('S');
    screens::test::AnsiScreen screen;
    screen.feed(line->output);
    EXPECT_NE(screen.find(c.said).second, 0);
    const int info_row = screens::ansi::kInfoRow;
    EXPECT_EQ(screen.text(screens::ansi::kBetColumn, info_row, 2), "0 ");
    EXPECT_NE(screen.row_text(info_row).find(std::to_string(c.bank)), std::string::npos);
    EXPECT_EQ(player(1).MONEY, c.bank);
  }
}

TEST_F(InsuranceStepTest, InsuranceIsNotTakenWhenTheBankCannotCoverTwiceTheBet) {
  change_player(1, [](store::PLAYERREC& p) { p.MONEY = 15; });
  EXPECT_EQ(step('I'), 0);
  EXPECT_EQ(asking, "GS");
  EXPECT_EQ(player(1).MONEY, 15);
  EXPECT_EQ(table().ACTIONS[1], 1);
}

// The step was chosen on the phase a beat read; the table may have moved
// on before the caller's answer arrives. A late answer moves no money and
// takes no seat's turn: it is decided on the record read under the lock.
TEST_F(InsuranceStepTest, AnAnswerAfterThePhaseMovedOnChangesNothing) {
  for (const char* answer : {"g", "i", "s"}) {
    SCOPED_TRACE(answer);
    set_phase(INSURANCE_SURRENDER, {10, 10});
    change_table([](store::GAMEREC& t) {
      t.CARDS = hand({13, 1});
      t.SAVEACT.items = {1, 1, 0, 0, 0};
      t.ACTIONS = t.SAVEACT;
    });
    change_player(1, [](store::PLAYERREC& p) { p.MONEY = 100; p.INSURANCE = 0; });
    store::GAMEREC read = table();
    // Another node ends the phase between the beat's read and the answer.
    change_table([](store::GAMEREC& t) {
      t.FUNC = TURNS;
      t.ACTIONS.items = {2, 1, 0, 0, 0};
    });
    const store::GAMEREC moved = table();
    store::PLAYERREC p = player(1);
    if (std::string(answer) == "i") {
      EXPECT_FALSE(insure(key, player_key(1), read, 1, p));
    } else if (std::string(answer) == "s") {
      EXPECT_FALSE(surrender(key, player_key(1), read, 1, p));
    } else {
      EXPECT_FALSE(NEXTPLAYER(key, 1, INSURANCE_SURRENDER, SEAT_PART));
    }
    EXPECT_EQ(table(), moved) << "the turn stays with seat 1";
    EXPECT_EQ(player(1).MONEY, 100);
    EXPECT_EQ(player(1).INSURANCE, 0);
  }
}

// While the caller writes a chat message the step gets no key (the play
// cycle keeps them for the message); the step's time-out still runs, and
// any node ends the phase when its time is up, whatever a busy or gone
// seat's node does.
TEST_F(InsuranceStepTest, WithoutAnAnswerTheTimeRunsOutAndAnyNodeEndsThePhase) {
  step(0);
  EXPECT_EQ(table().ACTIONS[1], 1);
  EXPECT_EQ(player(1).MONEY, 100);

  change_table([](store::GAMEREC& t) { t.IMPULSE[1] = screens::TIMESTAMP() - 1; });
  line = &screens::test::start_visit(door::kGraphicsAnsi, "");
  std::uint8_t force = 0;
  std::int32_t bank = 0;
  char pending = 0;
  INS_SURRENDER(key, player_key(2), force, 12, 2, bank, pending);  // seat 2's node
  EXPECT_EQ(table().FUNC, TURNS);
  EXPECT_EQ(player(1).MONEY, 100);
  EXPECT_EQ(player(2).MONEY, 100);
}

}  // namespace
}  // namespace game::engine
