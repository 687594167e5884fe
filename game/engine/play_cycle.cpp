#include "game/engine/play_cycle.h"

#include "door/door_driver.h"
#include "game/chat/cycle_chat.h"
#include "game/display_mode.h"
#include "game/engine/deal.h"
#include "game/engine/dealer_cycle.h"
#include "game/engine/engine_state.h"
#include "game/engine/phases.h"
#include "game/visit_state.h"
#include "screens/clock_service.h"
#include "screens/entries.h"
#include "screens/table_screens.h"
#include "screens/unit_state.h"
#include "store/keys.h"
#include "store/players.h"
#include "store/state.h"

namespace game::engine {
namespace {

constexpr std::int32_t kDaySeconds = 86400;
constexpr int kStatusLineEvery = 1000;  // loop passes

void show_alias(const std::string& alias) {
  if (rip_mode()) {
    screens::SHOWALIASR(alias);
  } else {
    screens::SHOWALIASA(alias);
  }
}

void show_help(const CycleState& c, ShownLists& shown) {
  if (rip_mode()) {
    screens::HELP_R(store::state.GAMEFILEPATH);
    return;
  }
  screens::HELP_A(store::state.GAMEFILEPATH);
  screens::SHOWTABLEA();
  clear_shown(shown);
  SHOWCARDSX(c.table_key, c.seat);
}

void beat(CycleState& c, std::int16_t& beat_length, std::int32_t stagger,
          const std::string& alias, ShownLists& shown) {
  c.next_beat = screens::TIMEIMPULSE(beat_length) + stagger;
  DEALERCYCLE(c);
  if (c.reset) {
    clear_shown(shown);
    RESETALLPLAYERCARDS(c.table_key);
    // The node that dealt picks up its own cards at once rather than a
    // whole beat later, when every other seat has long picked up.
    c.force = 1;
  }
  if (engine.NEWOK) {
    engine.NEWOK = false;
    if (engine.PCOUNT > 1) SHOWCARDSX(c.table_key, c.seat);
    clear_shown(shown);
  }
  switch (c.last_phase) {
    case BETWEEN_ROUNDS:
    case BETTING:
    case DEALING:
      show_alias(alias);
      // The table picture is drawn afresh for the betting: what was drawn
      // in the last round is gone from the screen.
      clear_shown(shown);
      break;
    case PICKING_UP:
    case INSURANCE_SURRENDER:
    case TURNS:
    case DEALERS_HAND:
    case SETTLEMENT:
      SHOWTABLEPLAY(c.table_key, c.seat, shown);
      break;
    default:
      break;
  }
  beat_length = engine.PCOUNT;
  screens::SETPERIODS(store::state.WAITPERIOD, beat_length);
}

}  // namespace

void MAINPLAYCYCLE(std::int16_t player_no, std::int16_t limit, std::uint8_t table_no,
                   std::uint8_t& seat, const std::string& /*name*/, const std::string& alias,
                   ShownLists& shown) {
  CycleState c;
  c.player_no = player_no;
  c.limit = limit;
  c.seat = seat;
  store::IN100(player_no, c.player_key);
  store::GETBANK(c.player_key, c.bank);
  const std::int32_t stagger = seat - 1;
  c.table_key = store::table_key(table_no);
  visit.BJKEY = c.table_key;
  visit.PLAYERCODENO = player_no;
  visit.SEATNO = seat;
  std::int16_t beat_length = store::state.WAITPERIOD;
  std::int32_t day = screens::DATESTAMP();
  chat::ChatState chat;
  chat::start_chat(chat, table_no, seat);

  int status_counter = 0;
  for (bool leaving = false; !leaving;) {
    screens::unit.MASTERTIME = screens::TIMESTAMP();
    screens::unit.MASTERDATE = screens::DATESTAMP();
    if (screens::unit.MASTERDATE != day) {
      // Time stamps restart at midnight: the next beat, set on the old
      // day's scale, moves onto the new day's.
      day = screens::unit.MASTERDATE;
      c.next_beat -= kDaySeconds;
    }
    // While a message is typed its editor reads the keys: a letter typed
    // into it is text, never a command of the table.
    if (!chat.typing) {
      if (const char key = screens::SPEEDCHAR()) c.pending_key = key;
    }
    if (screens::unit.MASTERTIME >= c.next_beat || c.force) {
      c.typing = chat.typing;
      beat(c, beat_length, stagger, alias, shown);
      chat::beat_chat(chat, table_no, c.seat);
    }
    switch (c.pending_key) {
      case 'X':
        leaving = true;
        break;
      case '?':
        show_help(c, shown);
        break;
      default:
        chat::chat_pass(chat, table_no, c.seat, c.pending_key, engine.PCOUNT, c.other_seats,
                        c.next_beat);
        break;
    }
    c.pending_key = 0;
    if (door::kit.STATLINE) {
      if (++status_counter == 1) door::DISPLAY_STATUS();
      if (status_counter >= kStatusLineEvery) status_counter = 0;
    }
  }
}

}  // namespace game::engine
