#include "game/sign_in.h"

#include <gtest/gtest.h>

#include "door/door_driver.h"
#include "game/engine/engine_fixture.h"
#include "game/visit_state.h"
#include "screens/clock_service.h"
#include "screens/unit_state.h"
#include "store/master.h"
#include "store/seat_liveness.h"

namespace game {
namespace {

class SignInTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    visit = VisitState{};
    screens::unit.FACENO = 0;
    caller("JOHN", "PUBLIC");
    door::kit.SYSOP_FIRST_NAME = "JANE";  // the kit's capitals, as the caller's
    door::kit.SYSOP_LAST_NAME = "DOE";
  }
  static void caller(const std::string& first, const std::string& last) {
    door::kit.USER_FIRST_NAME = first;
    door::kit.USER_LAST_NAME = last;
  }
  // Enrols players 1..n (NAME "PLAYER k" unless given) and counts them in
  // the master record.
  static void enrol(int n) {
    store::GAMEREC master;
    store::ADDMASTREC(master);
    for (std::int16_t k = 1; k <= n; ++k) {
      std::int16_t number = 0;
      bool ok = false;
      store::UPMASTER(number, ok);
      ASSERT_EQ(number, k);
    }
  }
  void sign_in() { LOADPARM(name, alias, number, limit, table_no, newx); }
  static void restamp(std::int16_t n, std::int32_t money, std::int32_t stamp) {
    store::PLAYERREC p = player(n);
    p.MONEY = money;
    p.STAMP = stamp;
    p.STATUS = 3;
    p.CARDS[1] = 7;
    bool ok = false;
    store::UPDATEPLAYER(p, ok);
    store::change_face(p.CODENO, 12, ok);
  }

  std::string name, alias;
  std::int16_t number = -1, limit = -1;
  std::uint8_t table_no = 0;
  char newx = ' ';
};

TEST_F(SignInTest, TheFirstSignInEverMakesTheMasterRecordAndFindsNobody) {
  sign_in();
  EXPECT_EQ(newx, 'Y');
  EXPECT_EQ(name, "JOHN PUBLIC");
  EXPECT_EQ(number, 0);
  EXPECT_EQ(limit, 100);
  EXPECT_EQ(table_no, 1);
  store::GAMEREC master;
  bool found = false;
  store::GETMASTREC(master, found);
  ASSERT_TRUE(found);
  EXPECT_EQ(store::master_count(master), 0);
}

TEST_F(SignInTest, AKnownCallerGetsTheDaysAllowanceOnceAndTheVisitLoaded) {
  enrol(3);
  add_player(1, 100);
  add_player(2, 999, "JOHN PUBLIC");
  add_player(3, 100, "JOHN PUBLIC");  // the same name again: the lower number wins
  restamp(2, 999, 20000101);
  store::UPLIMITMASTER(1, 500);

  sign_in();
  EXPECT_EQ(newx, 'N');
  EXPECT_EQ(number, 2);
  EXPECT_EQ(alias, "Alias 2");
  EXPECT_EQ(limit, 500);
  EXPECT_EQ(screens::unit.FACENO, 12);
  store::PLAYERREC p = player(2);
  EXPECT_EQ(p.MONEY, 1099);
  EXPECT_EQ(p.STAMP, screens::DATESTAMP());
  EXPECT_EQ(p.STATUS, 0);
  EXPECT_EQ(p.CARDS[1], 0);

  sign_in();  // the same day again
  EXPECT_EQ(player(2).MONEY, 1099);
  EXPECT_EQ(player(3).MONEY, 100);
  expect_sound();
}

// A sign-in on a host whose clock is behind (or set back) keeps the later
// stamp, so the day it stands for is not paid again.
TEST_F(SignInTest, AStampInTheFutureGetsNoAllowanceAndIsKept) {
  enrol(1);
  add_player(1, 50, "JOHN PUBLIC");
  const std::int32_t tomorrow = screens::DATESTAMP() + 1;
  restamp(1, 50, tomorrow);
  sign_in();
  EXPECT_EQ(player(1).MONEY, 50);
  EXPECT_EQ(player(1).STAMP, tomorrow);
  sign_in();
  EXPECT_EQ(player(1).MONEY, 50);
  EXPECT_EQ(player(1).STAMP, tomorrow);
}

// The same name on a second node while the first still plays: the record
// stays as the playing node left it (hand, status, bank, stamp), and the
// visit goes on to the seat, which is refused.
TEST_F(SignInTest, APlayerWhoseNodeRunsOnIsFoundButLeftAsHeIs) {
  enrol(1);
  add_player(1, 50, "JOHN PUBLIC");
  restamp(1, 50, 20000101);
  ASSERT_TRUE(store::hold_seat_liveness(1));
  sign_in();
  EXPECT_EQ(newx, 'N');
  EXPECT_EQ(number, 1);
  const store::PLAYERREC p = player(1);
  EXPECT_EQ(p.MONEY, 50);
  EXPECT_EQ(p.STAMP, 20000101);
  EXPECT_EQ(p.STATUS, 3);
  EXPECT_EQ(p.CARDS[1], 7);
}

TEST_F(SignInTest, AMissingNumberIsSkippedAndLongNamesMatchOnThirtyCharacters) {
  enrol(3);
  add_player(1, 100);
  add_player(3, 100, "MAXIMILIAN ALEXANDER VONDERSTR");  // 30 characters
  caller("MAXIMILIAN", "ALEXANDER VONDERSTRASSE");
  sign_in();
  EXPECT_EQ(name, "MAXIMILIAN ALEXANDER VONDERSTR");
  EXPECT_EQ(newx, 'N');
  EXPECT_EQ(number, 3);
}

TEST_F(SignInTest, TheSysopIsTheCallerWithTheSysopsNames) {
  sign_in();
  EXPECT_FALSE(visit.SYSOPOK);
  caller("JANE", "DOE");
  sign_in();
  EXPECT_TRUE(visit.SYSOPOK);
  caller("JANE", "DOER");
  sign_in();
  EXPECT_FALSE(visit.SYSOPOK);
}

}  // namespace
}  // namespace game
