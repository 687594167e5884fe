#pragma once
// A game directory with table 1 and its seated players, for tests of the
// engine's locked steps.

#include <functional>
#include <initializer_list>

#include "store/keys.h"
#include "store/locked_step.h"
#include "store/players.h"
#include "store/store_fixture.h"
#include "store/tables.h"

namespace game::engine::testing {

class EngineTest : public store::testing::StoreTest {
 protected:
  const store::KEY1 key = store::table_key(1);

  // Seats the players in order, seats 1, 2, ...
  void seat(std::initializer_list<std::int16_t> players) {
    for (std::int16_t player : players) {
      std::uint8_t seat = 0;
      bool ok = false;
      store::GAMESEAT(key, player, seat, ok);
      ASSERT_TRUE(ok);
    }
  }

  // Enrols player `number` with `money` in the bank.
  static void add_player(std::int16_t number, std::int32_t money, const std::string& name = "") {
    store::PLAYERREC rec;
    store::INITPLAYER(rec);
    rec.NUMBER = number;
    store::IN100(number, rec.CODENO);
    rec.NAME = name.empty() ? "PLAYER " + std::to_string(number) : name;
    rec.GAMBLER = "Alias " + std::to_string(number);
    rec.MONEY = money;
    bool ok = false;
    store::ADDPLAYER(rec, ok);
    ASSERT_TRUE(ok);
  }

  static store::PLAYERREC player(std::int16_t number) {
    store::KEY2 key;
    store::IN100(number, key);
    store::PLAYERREC rec;
    bool found = false;
    store::FINDPLAYER(key, rec, found);
    EXPECT_TRUE(found);
    return rec;
  }

  store::GAMEREC table() {
    store::GAMEREC rec;
    bool found = false;
    store::FINDGAME(key, rec, found);
    EXPECT_TRUE(found);
    return rec;
  }

  // Changes the table record as a test setting, in one locked step.
  void change_table(const std::function<void(store::GAMEREC&)>& change) {
    store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                       [&](store::LockedSet& t) {
                         store::GAMEREC rec;
                         ASSERT_TRUE(t.find_read(key, rec));
                         change(rec);
                         t.write(rec);
                       });
  }
};

}  // namespace game::engine::testing
