#pragma once
// A table with enrolled, seated players and a known shoe, for tests of the
// round's phase steps: the players are numbered 11, 12, ... and sit in
// seats 1, 2, ... in that order.

#include <initializer_list>
#include <vector>

#include "game/engine/engine_fixture.h"
#include "game/engine/hand_fixture.h"
#include "screens/clock_service.h"
#include "store/keys.h"
#include "store/players.h"

namespace game::engine::testing {

class RoundTest : public EngineTest {
 protected:
  static constexpr std::int16_t kFirstPlayer = 11;

  // Enrols and seats one player per bank given.
  void seat_players(std::initializer_list<std::int32_t> banks) {
    std::int16_t number = kFirstPlayer;
    for (std::int32_t bank : banks) {
      store::PLAYERREC rec;
      store::INITPLAYER(rec);
      rec.NUMBER = number;
      store::IN100(number, rec.CODENO);
      rec.MONEY = bank;
      bool ok = false;
      store::ADDPLAYER(rec, ok);
      ASSERT_TRUE(ok);
      seat({number++});
    }
  }

  static store::KEY2 player_key(std::uint8_t seat) {
    store::KEY2 key;
    store::IN100(static_cast<std::int16_t>(kFirstPlayer + seat - 1), key);
    return key;
  }

  static store::PLAYERREC player(std::uint8_t seat) {
    store::PLAYERREC rec;
    bool found = false;
    store::FINDPLAYER(player_key(seat), rec, found);
    EXPECT_TRUE(found);
    return rec;
  }

  static void change_player(std::uint8_t seat,
                            const std::function<void(store::PLAYERREC&)>& change) {
    store::PLAYERREC rec = player(seat);
    change(rec);
    bool ok = false;
    store::UPDATEPLAYER(rec, ok);
    ASSERT_TRUE(ok);
  }

  // The shoe starts with `cards`; the rest of it holds sevens, so that a
  // test that draws further than it meant to shows it plainly.
  void put_shoe(const std::vector<int>& cards) {
    change_table([&](store::GAMEREC& t) {
      t.SHOE.fill(7);
      for (std::size_t i = 0; i < cards.size(); ++i) {
        t.SHOE[i + 1] = static_cast<std::uint8_t>(cards[i]);
      }
      t.TOPCARD = 1;
    });
  }

  // The table in `phase` with these bets, its deadline far ahead.
  void set_phase(std::uint8_t phase, std::initializer_list<std::int16_t> bets = {}) {
    change_table([&](store::GAMEREC& t) {
      t.FUNC = phase;
      std::size_t seat = 1;
      for (std::int16_t bet : bets) t.BETS[seat++] = bet;
      t.IMPULSE[1] = screens::TIMESTAMP() + 1000;
      t.IMPULSE[2] = screens::DATESTAMP();
    });
  }
};

}  // namespace game::engine::testing
