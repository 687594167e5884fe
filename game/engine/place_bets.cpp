#include "game/engine/place_bets.h"

#include "base/clock.h"
#include "door/door_driver.h"
#include "game/display_mode.h"
#include "game/engine/bet_limits.h"
#include "game/engine/caller_keys.h"
#include "game/engine/dead_beat_exit.h"
#include "game/engine/engine_state.h"
#include "game/engine/phases.h"
#include "game/engine/round_view.h"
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


void show_bet_prompt(const BetLimits& limits) {
  const std::string most = screens::STRINGMONEY(limits.maximum);
  const std::string least = screens::STRINGMONEY(limits.minimum);
  if (rip_mode()) {
    screens::SHOWTABLER();
    screens::SHOWEXITR();
    screens::SHOWPLACEBETSR(most, least);
  } else {
    screens::SHOWTABLEA();
    show_key_hint();
    screens::SHOWPLACEBETSA(most, least);
  }
}

// The bank as it stands (the last settlement may have changed it since it
// was shown), and whether the caller has a bet in the coming deal.
void show_waiting_for_deal(std::int32_t bank, bool bet) {
  if (rip_mode()) {
    screens::SHOWTABLER();
    screens::SHOWBANKR(bank);
    if (bet) {
      screens::SHOWDEALINGR();
    } else {
      screens::SHOWNOBETR();
    }
    if (engine.PCOUNT > 1) screens::CHATBUTTONSR();
  } else {
    screens::SHOWTABLEA();
    screens::SHOWBANKA(bank);
    if (bet) {
      screens::SHOWDEALINGA();
    } else {
      screens::SHOWNOBETA();
    }
    show_key_hint();
  }
}

// The betting deadline is still ahead: the table's deadline against the
// current time on the deadline's day.
bool betting_open(const store::GAMEREC& table) {
  return !store::phase_due(table, BETTING, false, screens::TIMESTAMP(), screens::DATESTAMP());
}

// Every seated caller has a bet on the table.
bool every_seat_bet(const store::GAMEREC& table) {
  for (std::size_t i = 1; i <= store::SEATS; ++i) {
    if (table.CHAIRS[i] > 0 && table.BETS[i] == 0) return false;
  }
  return true;
}

// The deadline as a time stamp of today, as the bet entry counts time.
std::int32_t deadline_today(const store::GAMEREC& table) {
  const bool set_before_today = store::changed_day(table) != screens::DATESTAMP();
  return store::deadline(table) - (set_before_today ? base::kDaySeconds : 0);
}

// The betting ends once its time is up or every seat still taken has bet,
// whichever node finds it so: a seat that leaves without a bet must not
// hold the others, and neither may a node that is gone or busy. Decided on
// the copy read under the lock.
void end_betting_when_due(const store::KEY1& key) {
  store::impulse_update_if(key, BETTING, every_seat_bet, screens::TIMESTAMP(),
                           screens::DATESTAMP());
}

}  // namespace

void PLACE_BETS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
                std::int16_t limit, std::uint8_t seat, std::int32_t& bank, char& pending_key) {
  BetLimits limits = table_bet_limits(limit);
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  if (!betting_open(table) || every_seat_bet(table)) {
    end_betting_when_due(key);
    if (table.BETS[seat] == 0) {
      store::GETBANK(player_key, bank);
      show_waiting_for_deal(bank, false);
    }
    return;
  }
  // A seat that has bet waits; so does the entry while the chat or the
  // help has the caller's keys (a message's Enter would be a bet of
  // nothing), or while the caller reads a result drawn late: it opens at
  // the first beat after.
  if (table.BETS[seat] > 0 || engine.keys_away) return;
  // A key for the table typed before the entry opened acts first.
  if (pending_key == 'X' || one_of(pending_key, table_commands(engine.PCOUNT))) return;
  if (base::clock_ms() < engine.result_shown_until) return;
  show_bet_prompt(limits);

  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  if (!found) return;
  if (player.MONEY < 1) DEAD_BEAT_EXIT();
  bank = player.MONEY;
  show_bank(bank);
  fit_to_bank(limits, player.MONEY);
  player.CARDS.fill(0);
  player.CARDS2.fill(0);
  player.STATUS = 0;
  player.STATUS2 = 0;
  player.SPLIT = 0;

  std::int16_t amount = 0;
  std::uint8_t unused = 0;
  bool quit = false;
  char command = 0;
  if (!rip_mode()) screens::SHOWBETENTRYA();
  screens::INPUT_AMT(limits.digits, limits.maximum, limits.minimum, amount, unused, quit,
                     deadline_today(table), table_commands(engine.PCOUNT), command);
  if (quit) {
    pending_key = 'X';
    door::SWRITELN("");
    return;
  }
  // A RIP terminal reads a command only at the start of a line: the
  // entry's echo must not run into the next one.
  if (rip_mode()) door::SWRITELN("");
  if (command != 0) {
    // The help or the chat opens; the entry opens again afresh at the
    // first beat after it while the betting lasts.
    pending_key = command;
    return;
  }
  if (amount > 0) {
    std::uint8_t ok = 0;
    GAMEBETUPDATE(key, seat, amount, player_no, ok);
    if (!ok) {  // the betting was over, or the seat is no longer the caller's
      show_waiting_for_deal(bank, false);
      return;
    }
    player.MONEY -= amount;
    bank = player.MONEY;
    player.INSURANCE = 0;
  }
  bool written = false;
  store::UPDATEPLAYER(player, written);
  show_waiting_for_deal(bank, amount > 0);
}

void GAMEBETUPDATE(const store::KEY1& key, std::uint8_t seat, std::int16_t amount,
                   std::int16_t player_no, std::uint8_t& ok) {
  ok = 0;
  if (!store::valid_seat(seat)) return;
  const std::int32_t now = screens::TIMESTAMP();
  const std::int32_t today = screens::DATESTAMP();
  store::GAMEREC rec;
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       if (!t.find_read(key, rec) || rec.FUNC != BETTING) return;
                       // A bet typed as the time ran out, a second bet, or a
                       // bet for a seat given up meanwhile is not taken.
                       if (store::phase_due(rec, BETTING, false, now, today)) return;
                       if (rec.BETS[seat] != 0) return;
                       if (rec.CHAIRS[seat] != player_no) return;
                       rec.BETS[seat] = amount;
                       store::changed_time(rec) = now;
                       t.write(rec);
                       ok = 1;
                     });
  if (ok && every_seat_bet(rec)) end_betting_when_due(key);
}

}  // namespace game::engine
