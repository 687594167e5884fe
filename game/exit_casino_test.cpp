/*
 * Runs the exit procedure on the fixture's data files and checks what it leaves behind. The set-up
 * files one player with a bank of 100 and puts the visit's start three minutes back. A test then
 * sets the seat and the open flag, or leaves them unset, calls EXITCASINO and looks at the file
 * handles or reads the player back.
 */
#include "game/exit_casino.h"

#include <gtest/gtest.h>

#include "game/visit_state.h"
#include "screens/clock_service.h"
#include "screens/unit_state.h"
#include "store/keys.h"
#include "store/players.h"
#include "store/store_fixture.h"
#include "store/tables.h"

namespace game {
namespace {

constexpr std::int16_t kPlayer = 7;

class ExitCasinoTest : public store::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    store::PLAYERREC rec;
    store::INITPLAYER(rec);
    rec.NUMBER = kPlayer;
    store::IN100(kPlayer, rec.CODENO);
    rec.MONEY = 100;
    bool ok = false;
    store::ADDPLAYER(rec, ok);
    ASSERT_TRUE(ok);
    // The visit is a global that outlives a test, so a seat or open flag must not carry over.
    visit = VisitState{};
    visit.PLAYERCODENO = kPlayer;
    visit.BJKEY = store::table_key(1);
    screens::unit.BEGINMIN = screens::TIMEMIN() - 3;  // a visit of three minutes
  }

  static store::PLAYERREC player() {
    std::string key;
    store::IN100(kPlayer, key);
    store::PLAYERREC rec;
    bool found = false;
    store::FINDPLAYER(key, rec, found);
    EXPECT_TRUE(found);
    return rec;
  }

  static bool table_exists() {
    store::GAMEREC rec;
    bool found = false;
    store::FINDGAME(store::table_key(1), rec, found);
    return found;
  }
};

TEST_F(ExitCasinoTest, ASeatedCallerFreesTheSeatIsCreditedAndTheFilesClose) {
  std::uint8_t seat = 0;
  bool ok = false;
  store::GAMESEAT(store::table_key(1), kPlayer, seat, ok);
  ASSERT_TRUE(ok);
  visit.SEATNO = seat;
  visit.BASEOPENOK = true;

  EXITCASINO();
  EXPECT_LT(store::state.GAME.FILE.F.fd, 0);
  EXPECT_LT(store::state.PLAYER.FILE.F.fd, 0);
  EXPECT_LT(store::state.CHAT.FILE.F.fd, 0);

  // The exit closed the files, so they are opened again before the table and the player can be
  // read.
  open_all();
  EXPECT_FALSE(table_exists()) << "the last caller's table is gone with the seat";
  EXPECT_EQ(player().TIMEON, 3);
  // The bank of 100 gains one for each of the three minutes.
  EXPECT_EQ(player().MONEY, 103);
  expect_sound();
}

TEST_F(ExitCasinoTest, ACallerWithoutASeatKeepsThePlayerRecordAsItWas) {
  visit.BASEOPENOK = true;
  EXITCASINO();
  open_all();
  EXPECT_EQ(player().TIMEON, 0);
  EXPECT_EQ(player().MONEY, 100);
}

TEST_F(ExitCasinoTest, FilesNotYetOpenedByTheStartUpAreNotClosed) {
  EXITCASINO();
  // With the open flag unset the closing calls are skipped, and the handle stays valid.
  EXPECT_GE(store::state.GAME.FILE.F.fd, 0);
}

}  // namespace
}  // namespace game
