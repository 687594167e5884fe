#include "game/engine/place_bets.h"

#include <optional>
#include <vector>

#include "base/clock.h"
#include "door/door_driver.h"
#include "game/display_mode.h"
#include "game/engine/bet_limits.h"
#include "game/engine/caller_keys.h"
#include "game/engine/dead_beat_exit.h"
#include "game/engine/engine_state.h"
#include "game/engine/own_player.h"
#include "game/engine/phases.h"
#include "game/engine/round_view.h"
#include "game/engine/table_picture.h"
#include "screens/clock_service.h"
#include "screens/entry_field.h"
#include "screens/round_screens.h"
#include "screens/table_screens.h"
#include "screens/text_service.h"
#include "store/heartbeat.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/players.h"
#include "store/tables.h"

namespace game::engine {
namespace {

// RIP: the prompt's row with the entry's text window, cleared.
void show_entry_row(const BetLimits& limits) {
  screens::SHOWPLACEBETSR(screens::STRINGMONEY(limits.maximum),
                          screens::STRINGMONEY(limits.minimum));
}

void show_bet_prompt(const BetLimits& limits) {
  // Every round starts from a real clear and a whole drawing: what else
  // wrote on the caller's screen (a BBS's pop-up, local echo, a resize)
  // would stay under changed cells alone.
  door::forget_caller_screen();
  show_table_picture();
  if (rip_mode()) {
    screens::SHOWEXITR();
    show_entry_row(limits);
  } else {
    show_key_hint();
    screens::SHOWPLACEBETSA(screens::STRINGMONEY(limits.maximum),
                            screens::STRINGMONEY(limits.minimum));
  }
}

// A RIP terminal reads a command only at the start of a line: the entry's
// echo must not run into the next one.
void end_rip_line() {
  if (rip_mode()) door::SWRITELN("");
}

// How the caller's entry ended, as the waiting screen says it.
enum class Entered { bet, no_bet, too_late };

// The betting deadline is still ahead: the table's deadline against the
// current time on the deadline's day.
bool betting_open(const store::GAMEREC& table) {
  return !store::phase_due(table, BETTING, false, screens::TIMESTAMP(), screens::DATESTAMP());
}

// What the caller who has bet was last shown of the betting, and on which
// picture: the seats the table waited for (bit n for seat n).
struct BettingShown {
  std::uint32_t picture = 0;
  std::uint8_t waited_for = 0;
};
std::optional<BettingShown> betting_shown;

std::uint8_t seat_bit(std::uint8_t seat) { return static_cast<std::uint8_t>(1U << seat); }

// The caller's bet and the seats still betting, or that every bet is in,
// drawn again only when the table waits for other seats than it did, or on
// a new picture.
void show_bet_placed(const store::GAMEREC& table, std::uint8_t seat) {
  std::uint8_t waited_for = 0;
  for (std::uint8_t other = 1; other <= store::SEATS && betting_open(table); ++other) {
    if (other != seat && table.CHAIRS[other] > 0 && table.BETS[other] == 0) {
      waited_for |= seat_bit(other);
    }
  }
  const bool new_picture = !betting_shown || betting_shown->picture != table_picture();
  if (!new_picture && betting_shown->waited_for == waited_for) return;
  if (new_picture) show_bet(table.BETS[seat]);
  betting_shown = BettingShown{table_picture(), waited_for};
  if (waited_for == 0) {
    if (rip_mode()) {
      screens::SHOWDEALINGR();
    } else {
      screens::SHOWDEALINGA();
    }
    return;
  }
  std::vector<screens::SeatWaitedFor> seats;
  for (std::uint8_t other = 1; other <= store::SEATS; ++other) {
    if ((waited_for & seat_bit(other)) == 0) continue;
    store::KEY2 player_key;
    store::IN100(table.CHAIRS[other], player_key);
    store::PLAYERREC player;
    bool found = false;
    store::FINDPLAYER(player_key, player, found);
    seats.push_back({other, found ? player.GAMBLER : "seat " + std::to_string(other)});
  }
  if (rip_mode()) {
    screens::SHOWWAITINGBETSR(seats);
  } else {
    screens::SHOWWAITINGBETSA(seats);
  }
}

// The bank as it stands (the last settlement may have changed it since it
// was shown), and whether the caller has a bet in the coming deal: a
// caller whose entry the betting's end closed, or whose bet came after it,
// is told the betting has closed.
// Over the entry's own prompt an ANSI screen keeps its picture and changes
// only the prompt's rows, so the seats' labels are not sent again.
void show_waiting_for_deal(const store::KEY1& key, std::uint8_t seat, std::int32_t bank,
                           Entered entered, bool over_prompt) {
  if (rip_mode() || !over_prompt) {
    show_table_picture();
  } else {
    screens::ERASE_COMMANDA();  // a refused amount's reason
    if (entered != Entered::bet) screens::SHOWBETENTRYA();  // digits typed, and no bet
  }
  show_bank(bank);
  store::GAMEREC table;
  bool found = false;
  switch (entered) {
    case Entered::bet:
      store::FINDGAME(key, table, found);
      if (found) show_bet_placed(table, seat);
      break;
    case Entered::no_bet:
      if (rip_mode()) {
        screens::SHOWNOBETR();
      } else {
        screens::SHOWNOBETA();
      }
      break;
    case Entered::too_late:
      if (rip_mode()) {
        screens::SHOWBETCLOSEDR();
      } else {
        screens::SHOWBETCLOSEDA();
      }
      break;
  }
  if (!rip_mode()) {
    show_key_hint();
  } else if (engine.PCOUNT > 1) {
    screens::CHATBUTTONSR();
  }
}

// Every seated caller has a bet on the table.
bool every_seat_bet(const store::GAMEREC& table) {
  for (std::size_t i = 1; i <= store::SEATS; ++i) {
    if (table.CHAIRS[i] > 0 && table.BETS[i] == 0) return false;
  }
  return true;
}

// The betting ends once its time is up or every seat still taken has bet,
// whichever node finds it so: a seat that leaves without a bet must not
// hold the others, and neither may a node that is gone or busy. Decided on
// the copy read under the lock.
void end_betting_when_due(const store::KEY1& key) {
  store::impulse_update_if(key, BETTING, every_seat_bet, screens::TIMESTAMP(),
                           screens::DATESTAMP());
}

// ANSI: the field with the digits typed, the cursor after them, wherever
// the cursor was left by what was drawn since.
void show_ansi_field(const BetEntry& entry) {
  screens::SHOWBETENTRYA();
  door::SWRITE(entry.field.typed);
}

// A refused amount is wiped with a beep and a line saying which bound it
// crossed. On RIP the line of digits ends first (the line's RIP commands
// would not be read) and the entry's row is drawn afresh under the line.
void refuse_amount(const BetEntry& entry, std::int32_t amount) {
  const screens::BetRefused why = why_refused(entry.limits, entry.table.maximum, amount);
  const std::int32_t bound = why == screens::BetRefused::below_least   ? entry.limits.minimum
                             : why == screens::BetRefused::above_limit ? entry.table.maximum
                                                                       : entry.limits.maximum;
  const std::string amount_text = screens::STRINGMONEY(amount);
  const std::string bound_text = screens::STRINGMONEY(bound);
  if (rip_mode()) {
    door::SWRITELN("");
    show_entry_row(entry.limits);
    screens::SHOWBETREFUSEDR(why, amount_text, bound_text);
  } else {
    screens::SHOWBETREFUSEDA(why, amount_text, bound_text);
    show_ansi_field(entry);
  }
  door::SWRITE("\a");
}

// What a key did to the field, on the caller's screen. A RIP caller's
// digits are typed into the entry's text window, which no drawing moves.
void echo_entry(const BetEntry& entry, const screens::BetKeyResult& result) {
  const std::string& typed = entry.field.typed;
  if (result.step == screens::BetStep::refused) {
    refuse_amount(entry, result.refused_amount);
  } else if (!rip_mode()) {
    show_ansi_field(entry);
  } else if (result.step == screens::BetStep::typed) {
    door::SWRITE(std::string(1, typed.back()));
  } else {
    door::SWRITE("\b \b");
  }
}

// The entry closed with `amount` (0: no bet this round; `late`: closed by
// the betting's end): the bet goes on the table while the seat may still
// bet, then leaves the bank; the record's last round is cleared either way.
void place_bet(const store::KEY1& key, const store::KEY2& player_key, std::int16_t amount,
               bool late, std::int16_t player_no, std::uint8_t seat, std::int32_t& bank) {
  if (amount > 0) {
    std::uint8_t ok = 0;
    GAMEBETUPDATE(key, seat, amount, player_no, ok);
    if (!ok) {  // the betting was over, or the seat is no longer the caller's
      show_waiting_for_deal(key, seat, bank, Entered::too_late, true);
      return;
    }
  }
  store::PLAYERREC player;
  const bool written = change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    rec.CARDS.fill(0);
    rec.CARDS2.fill(0);
    rec.STATUS = 0;
    rec.STATUS2 = 0;
    rec.SPLIT = 0;
    if (amount > 0) {
      rec.MONEY -= amount;
      rec.INSURANCE = 0;
    }
    return true;
  });
  if (written) bank = player.MONEY;
  show_waiting_for_deal(key, seat, bank,
                        late ? Entered::too_late : amount > 0 ? Entered::bet : Entered::no_bet, true);
}

}  // namespace

void PLACE_BETS(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
                std::int16_t limit, std::uint8_t seat, std::int32_t& bank, char& pending_key,
                bool keys_held, std::optional<BetEntry>& entry) {
  const BetLimits table_limits = table_bet_limits(limit);
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  if (!betting_open(table) || every_seat_bet(table)) {
    end_betting_when_due(key);
    if (entry) {
      entry.reset();
      place_bet(key, player_key, 0, true, player_no, seat, bank);
    } else if (table.BETS[seat] == 0) {
      store::GETBANK(player_key, bank);
      show_waiting_for_deal(key, seat, bank, Entered::no_bet, false);
    } else {
      show_bet_placed(table, seat);
    }
    return;
  }
  if (table.BETS[seat] > 0) {
    show_bet_placed(table, seat);
    return;
  }
  // The entry waits while the chat or the help has the caller's keys (a
  // message's Enter would be a bet of nothing): it opens at once after them.
  if (keys_held || entry) return;
  // A key for the table typed before the entry opened acts first.
  if (pending_key == 'X' || one_of(pending_key, table_commands(engine.PCOUNT))) return;

  // The prompt offers the range the bank allows.
  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  if (!found) return;
  if (player.MONEY < 1) DEAD_BEAT_EXIT();
  BetLimits limits = table_limits;
  fit_to_bank(limits, player.MONEY);
  show_bet_prompt(limits);
  bank = player.MONEY;
  show_bank(bank);
  entry = BetEntry{{"", limits.digits, true}, limits, table_limits};
  if (!rip_mode()) screens::SHOWBETENTRYA();
}

char bet_entry_key(CycleState& c, char typed) {
  if (!c.bet_entry) return 0;
  screens::EntryField& field = c.bet_entry->field;
  const BetLimits& limits = c.bet_entry->limits;
  const screens::BetKeyResult result = screens::bet_key(
      field, typed, limits.minimum, limits.maximum, table_commands(engine.PCOUNT));
  switch (result.step) {
    case screens::BetStep::typed:
    case screens::BetStep::rubbed_out:
    case screens::BetStep::refused:
      echo_entry(*c.bet_entry, result);
      return 0;
    case screens::BetStep::nothing:
      return 0;
    case screens::BetStep::quit:
      c.bet_entry.reset();
      door::SWRITELN("");
      return 'X';
    case screens::BetStep::command:
      // The help or the chat opens; the entry opens again afresh at the
      // first beat after it while the betting lasts.
      c.bet_entry.reset();
      end_rip_line();
      return result.command;
    case screens::BetStep::bet:
      c.bet_entry.reset();
      end_rip_line();
      place_bet(c.table_key, c.player_key, result.amount, false, c.player_no, c.seat, c.bank);
      return 0;
  }
  return 0;
}

void close_bet_entry(CycleState& c) {
  if (!c.bet_entry) return;
  c.bet_entry.reset();
  place_bet(c.table_key, c.player_key, 0, true, c.player_no, c.seat, c.bank);
}

void before_beat_in_entry(const BetEntry& entry) {
  if (rip_mode() && !entry.field.typed.empty()) door::SWRITELN("");
}

void after_beat_in_entry(const BetEntry& entry) {
  if (!rip_mode()) {
    show_ansi_field(entry);
  } else if (!entry.field.typed.empty()) {
    show_entry_row(entry.limits);
    door::SWRITE(entry.field.typed);
  }
}

bool bet_at_stake(const store::KEY1& key, std::uint8_t seat) {
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found || !store::valid_seat(seat) || table.BETS[seat] <= 0) return false;
  if (table.FUNC >= BETTING && table.FUNC <= DEALERS_HAND) return true;
  return table.FUNC == SETTLEMENT && table.ACTIONS[seat] != NOTHING_PENDING;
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
