#include "game/engine/place_bets.h"

#include "door/door_driver.h"
#include "game/display_mode.h"
#include "game/engine/bet_limits.h"
#include "game/engine/dead_beat_exit.h"
#include "game/engine/engine_state.h"
#include "game/engine/phases.h"
#include "screens/clock_service.h"
#include "screens/entries.h"
#include "screens/round_screens.h"
#include "screens/table_screens.h"
#include "screens/text_service.h"
#include "store/heartbeat.h"
#include "store/locked_step.h"
#include "store/players.h"
#include "store/tables.h"

namespace game::engine {
namespace {

constexpr std::int32_t kDaySeconds = 86400;

void show_bet_prompt(const BetLimits& limits) {
  const std::string most = screens::STRINGMONEY(limits.maximum);
  const std::string least = screens::STRINGMONEY(limits.minimum);
  if (rip_mode()) {
    screens::SHOWTABLER();
    screens::SHOWEXITR();
    screens::SHOWPLACEBETSR(most, least);
  } else {
    screens::SHOWTABLEA();
    screens::SHOWEXITA();
    screens::SHOWPLACEBETSA(most, least);
  }
}

void show_bank(std::int32_t bank) {
  if (rip_mode()) {
    screens::SHOWBANKR(bank);
  } else {
    screens::SHOWBANKA(bank);
  }
}

void show_waiting_for_deal(std::int32_t bank) {
  if (rip_mode()) {
    screens::SHOWTABLER();
    screens::SHOWBANKR(bank);
    screens::SHOWDEALINGR();
    if (engine.PCOUNT > 1) screens::CHATBUTTONSR();
  } else {
    screens::SHOWTABLEA();
    screens::SHOWBANKA(bank);
    screens::SHOWDEALINGA();
    screens::SHOWEXITA();
  }
}

// The betting deadline is still ahead: the table's deadline against the
// current time on the deadline's day.
bool betting_open(const store::GAMEREC& table) {
  const std::int32_t now =
      store::since_stamp_day(screens::TIMESTAMP(), screens::DATESTAMP(), table.IMPULSE[2]);
  return now < table.IMPULSE[1];
}

// The deadline as a time stamp of today, as the bet entry counts time.
std::int32_t deadline_today(const store::GAMEREC& table) {
  return table.IMPULSE[2] != screens::DATESTAMP() ? table.IMPULSE[1] - kDaySeconds
                                                  : table.IMPULSE[1];
}

}  // namespace

void PLACE_BETS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t /*player_no*/,
                std::int16_t limit, std::uint8_t seat, std::int32_t& bank, char& pending_key) {
  BetLimits limits = table_bet_limits(limit);
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found || table.BETS[seat] > 0) return;
  show_bet_prompt(limits);

  const std::int32_t now =
      store::since_stamp_day(screens::TIMESTAMP(), screens::DATESTAMP(), table.IMPULSE[2]);
  if (now > table.IMPULSE[1]) {
    store::IMPULSEUPDATE(key, BETTING, false, screens::TIMESTAMP(), screens::DATESTAMP());
    show_waiting_for_deal(bank);
    return;
  }

  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  if (!found) return;
  if (player.MONEY < 1) DEAD_BEAT_EXIT();
  show_bank(player.MONEY);
  fit_to_bank(limits, player.MONEY);
  player.CARDS.fill(0);
  player.CARDS2.fill(0);
  player.STATUS = 0;
  player.STATUS2 = 0;
  player.SPLIT = 0;

  std::int16_t amount = 0;
  std::uint8_t unused = 0;
  bool quit = false;
  screens::INPUT_AMT(limits.digits, limits.maximum, limits.minimum, amount, unused, quit,
                     deadline_today(table));
  if (quit) {
    pending_key = 'X';
    door::SWRITELN("");
    return;
  }
  // A RIP terminal reads a command only at the start of a line: the
  // entry's echo must not run into the next one.
  if (rip_mode()) door::SWRITELN("");
  // A bet typed after the deadline is not taken: the seat sits the round out.
  if (amount > 0 && betting_open(table)) {
    player.MONEY -= amount;
    bank = player.MONEY;
    player.INSURANCE = 0;
    std::uint8_t ok = 0;
    GAMEBETUPDATE(key, seat, amount, ok);
    if (!ok) return;  // the table left the betting phase: nothing is taken
  }
  bool written = false;
  store::UPDATEPLAYER(player, written);
  show_waiting_for_deal(bank);
}

void GAMEBETUPDATE(const store::KEY1& key, std::uint8_t seat, std::int16_t amount,
                   std::uint8_t& ok) {
  ok = 0;
  store::GAMEREC rec;
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       if (!t.find_read(key, rec) || rec.FUNC != BETTING) return;
                       rec.BETS[seat] = amount;
                       rec.IMPULSE[4] = screens::TIMESTAMP();
                       t.write(rec);
                       ok = 1;
                     });
  if (!ok) return;
  for (std::size_t i = 1; i <= 5; ++i) {
    if (rec.CHAIRS[i] > 0 && rec.BETS[i] == 0) return;
  }
  store::IMPULSEUPDATE(key, BETTING, true, screens::TIMESTAMP(), screens::DATESTAMP());
}

}  // namespace game::engine
