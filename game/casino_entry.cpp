#include "game/casino_entry.h"

#include <algorithm>

#include "door/door_driver.h"
#include "game/display_mode.h"
#include "game/engine/engine_state.h"
#include "game/engine/play_cycle.h"
#include "game/engine/round_view.h"
#include "game/engine/table_picture.h"
#include "game/engine/table_view.h"
#include "game/table_choice.h"
#include "screens/casino_floor.h"
#include "screens/entries.h"
#include "screens/table_screens.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"
#include "store/casino_floor.h"
#include "store/keys.h"
#include "store/players.h"
#include "store/state.h"
#include "store/tables.h"

namespace game {
namespace {

constexpr std::int64_t kSorryPauseMs = 3333;

// The join question, with the help shown as often as "?" is asked and the
// table as it stands now drawn again after it.
char ask_to_join(const store::KEY1& key, std::int32_t bank, engine::ShownLists& shown) {
  for (;;) {
    if (rip_mode()) {
      screens::SHOWJOINTABLER();
      screens::SHOWHELPR();
    } else {
      screens::SHOWJOINTABLEA();
    }
    const char answer = screens::READCHAR();
    if (answer != '?') return answer;
    if (rip_mode()) {
      screens::HELP_R(store::state.GAMEFILEPATH);
    } else {
      screens::HELP_A(store::state.GAMEFILEPATH);
    }
    engine::show_table_picture();
    engine::show_bank(bank);
    engine::clear_shown(shown);
    engine::SHOWTABLEPLAY(key, 0, shown);
  }
}

void say_sorry() {
  if (rip_mode()) {
    screens::SORRYR();
  } else {
    screens::SORRYA();
  }
  door::pause_ms(kSorryPauseMs);
}

void show_floor(const std::vector<store::TableInPlay>& tables, const TableChoice& choice) {
  std::vector<screens::FloorTable> shown;
  for (const store::TableInPlay& t : tables) {
    const bool free_seat =
        std::find(choice.joinable.begin(), choice.joinable.end(), t.table) != choice.joinable.end();
    shown.push_back({t.table, t.seats_taken, t.limit, free_seat ? table_key_of(t.table) : '\0'});
  }
  const std::int16_t new_limit = store::table_limit(choice.new_table, 0);
  if (rip_mode()) {
    screens::SHOWFLOORR(shown, choice.new_table, new_limit);
  } else {
    screens::SHOWFLOORA(shown, choice.new_table, new_limit);
  }
}

}  // namespace

std::uint8_t CHOOSETABLE() {
  const std::vector<store::TableInPlay> tables = store::tables_in_play();
  if (quiet_casino(tables)) return 1;
  const TableChoice choice = table_choice(tables);
  show_floor(tables, choice);
  // Every table full and all ten in play: the caller has seen why.
  const std::uint8_t table =
      choice.joinable.empty() && choice.new_table == 0 ? 0 : chosen_table(choice, screens::READCHAR());
  if (table == 0) say_sorry();
  return table;
}

void ENTERCASINO(const std::string& PLAYERNAME, const std::string& ALIASNAME,
                 std::int16_t player_no, std::int16_t limit, std::uint8_t table_no) {
  const store::KEY1 key = store::table_key(table_no);
  std::uint8_t seat = 0;
  engine::ShownLists shown;
  engine::clear_shown(shown);
  store::KEY2 player_key;
  store::IN100(player_no, player_key);
  std::int32_t bank = 0;
  store::GETBANK(player_key, bank);

  engine::show_table_picture();
  engine::show_bank(bank);
  if (rip_mode() && screens::unit.ICONSOK) {
    screens::unit.MYFACE = screens::unit.FACENO > 0 ? screens::IN36(screens::unit.FACENO) : "01";
  }
  bool open = false;
  store::FINDOPENSEAT(key, table_no, open);
  engine::SHOWTABLEPLAY(key, 0, shown);
  if (!open) return;  // a full table: the caller has seen it, and is not asked

  if (ask_to_join(key, bank, shown) != 'Y') {
    say_sorry();
    return;
  }
  // Another node may have taken the last chair since: GAMESEAT decides.
  bool seated = false;
  store::GAMESEAT(key, player_no, seat, seated);
  if (!seated) {
    say_sorry();
    return;
  }
  // A hand the record still holds from an earlier round is none in this
  // one: the other seats would draw it at this seat until the next deal.
  store::PLAYERCARDRESET(player_key);
  engine::show_table_picture();
  engine::show_bank(bank);
  if (rip_mode()) {
    screens::SHOWEXITR();
  } else {
    engine::show_key_hint();
  }
  engine::engine.NEWOK = true;
  engine::MAINPLAYCYCLE(player_no, limit, table_no, seat, PLAYERNAME, ALIASNAME, shown);
}

}  // namespace game
