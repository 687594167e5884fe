#include "game/startup.h"

#include "base/command_line.h"
#include "base/console.h"
#include "base/halt.h"
#include "door/door_driver.h"
#include "game/casino_entry.h"
#include "game/enrolment.h"
#include "game/exit_casino.h"
#include "game/high_scores.h"
#include "game/sign_in.h"
#include "game/table_limit.h"
#include "game/visit_state.h"
#include "keyed/file_watch.h"
#include "keyed/status.h"
#include "screens/clock_service.h"
#include "screens/entries.h"
#include "screens/opening_screens.h"
#include "screens/overlay.h"
#include "screens/round_screens.h"
#include "screens/table_screens.h"
#include "screens/unit_state.h"
#include "store/casino_floor.h"
#include "store/chat_store.h"
#include "store/game_files.h"
#include "store/keys.h"
#include "store/players.h"
#include "store/share.h"
#include "store/state.h"

namespace game {
namespace {

constexpr std::size_t kLongestOverlayName = 66;
constexpr char kRipReset[] = "!|*|1K|#|#|#";
// A file call that has not come back (the game's volume cut off) is told to
// the caller after the first, and ends the node after the second: long
// enough that a loaded disk's slow sync never ends a visit, short enough
// that a caller is never left at a frozen screen.
constexpr std::chrono::seconds kFilesUnreachableNotice{3};
constexpr std::chrono::seconds kFilesUnreachablePatience{20};

std::string control_file_name() {
  return visit.parms.CTLLOCALOK ? "TOLV.CTL" : store::state.GAMEFILEPATH + "TOLV.CTL";
}

// The game path comes before the sharing check here: on this system the
// check asks whether region locks work in the game's DATA directory. The
// door kit reads its settings before that, so the check's console line
// already goes where the caller cannot see it.
void settle_path_console_and_sharing() {
  store::state.GAMEFILEPATH = visit.parms.ZOK ? base::GETFILEPATH() : std::string();
  door::prepare_visit(control_file_name());
  store::start_sharing_on_console();
}

// A longer name is refused rather than cut: cut, it would name another file.
void bind_screen_unit() {
  visit.OVERFILENM = store::state.GAMEFILEPATH + "TOLVANE.OVR";
  if (visit.OVERFILENM.size() > kLongestOverlayName || !screens::load_overlay(visit.OVERFILENM)) {
    base::console_line("Overlay Manager initialization failed.");
    base::Halt(1);
  }
}

void reset_visit() {
  visit.BASEOPENOK = false;
  screens::unit.TMPARM = 5;
  store::state.WAITPERIOD = visit.parms.COMMANDWAIT;
  visit.PLAYERCODENO = 0;
  visit.SEATNO = 0;
  screens::unit.FACENO = 0;
  screens::unit.MASTERDATE = screens::DATESTAMP();
  screens::unit.BEGINMIN = screens::TIMEMIN();
  screens::unit.ICONSOK = false;
}

void show_opening_screens() {
  switch (door::kit.GRAPHICS) {
    case door::kGraphicsAnsi:
      screens::TITLE_A();
      break;
    case door::kGraphicsRip:
      screens::SHOWTABLER();
      screens::SHOWCOPYRIGHT();
      screens::SHOWCONTINUER();
      break;
    default:
      door::SWRITELN(" unknown graphical type...... ending");
      // The sysop must hear of it too: the BBS's drop file or the
      // configuration sets a mode the game has no screens for.
      base::console_line(std::string("The caller's display mode is ") +
                         (door::kit.GRAPHICS == door::kGraphicsAvatar ? "Avatar" : "plain text") +
                         ", neither ANSI nor RIP: the drop file's emulation or TOLV.CTL's "
                         "Graphics must give one of them");
      base::Halt(0);
  }
}

void open_data_files() {
  store::OPENDATABASE1(store::state.NEWYES);
  store::OPENDATABASE2(store::state.NEWYES);
  store::OPENDATABASE3(store::state.NEWYES);
  if (store::state.NEWYES) store::WRITEFIRSTCHAT();
  visit.BASEOPENOK = true;
}

void wait_for_the_caller() {
  if (door::kit.GRAPHICS == door::kGraphicsAnsi) {
    screens::PAUSE_ANSI();
  } else {
    screens::QUERYREMOTE();
    visit.INCHR = screens::READCHAR();
  }
}

// What the caller takes home, and a moment to read it before the BBS
// draws its own screen again.
void say_goodbye(int place) {
  constexpr std::int64_t kGoodbyePauseMs = 2500;
  store::KEY2 key;
  store::IN100(visit.PLAYERNO, key);
  std::int32_t bank = 0;
  store::GETBANK(key, bank);
  if (door::kit.GRAPHICS == door::kGraphicsRip) {
    screens::SHOWGOODBYER(bank, place, visit.left_a_bet);
  } else {
    screens::SHOWGOODBYEA(bank, place, visit.left_a_bet);
  }
  door::pause_ms(kGoodbyePauseMs);
}

// The sysop may change the chosen table's limit first (never asked on RIP),
// a RIP caller whose terminal shows faces and who has none picks one, then
// the table. The seat, when the caller sat down, is still held on return;
// it goes back in the exit procedure.
void sit_down(bool rip) {
  visit.LIMIT = store::table_limit(visit.TABLENO, visit.LIMIT);
  if (!rip && visit.SYSOPOK) {
    screens::SHOWLIMITQA();
    visit.INCHR = screens::READCHAR();
    if (visit.INCHR == 'Y') {
      screens::SHOWLIMITSA();
      CHANGELIMITS(visit.TABLENO, visit.LIMIT);
    }
  }
  if (rip && screens::unit.ICONSOK && screens::unit.FACENO == 0) {
    screens::SHOWFACER(screens::unit.FACENO);
  }
  ENTERCASINO(visit.PLAYERNAME, visit.ALIASNAME, visit.PLAYERNO, visit.LIMIT, visit.TABLENO);
}

// A known caller chooses a table when tables are in play, and sits down.
void visit_the_casino() {
  const bool rip = door::kit.GRAPHICS == door::kGraphicsRip;
  visit.TABLENO = CHOOSETABLE();
  if (visit.TABLENO > 0) sit_down(rip);
  // The seat is still held while the bulletin is rebuilt. The minutes go
  // to the bank first: the bulletin and the goodbye show the bank kept.
  if (visit.SEATNO > 0) {
    credit_visit_minutes();
    visit.bulletin_started = true;
    const int place = HIGHSCORES(visit.PLAYERNO);
    say_goodbye(place);
  }
  if (rip) door::SWRITELN(kRipReset);
}

}  // namespace

void run_tolvane(const std::vector<std::string>& parameters) {
  keyed::unit_startup();
  visit.SYSOPOK = false;
  visit.parms = base::GETSPECIALPARM(parameters);
  settle_path_console_and_sharing();
  bind_screen_unit();
  base::install_exit_proc(EXITCASINO);
  door::INITDOORDRIVER(control_file_name());
  keyed::sf.file_mode = door::kit.file_mode;
  keyed::watch_file_calls(kFilesUnreachableNotice, kFilesUnreachablePatience);
  reset_visit();
  store::DV_AWARE_ON();
  store::SETFILEPATHS(store::state.GAMEFILEPATH);
  show_opening_screens();
  open_data_files();

  LOADPARM(visit.PLAYERNAME, visit.ALIASNAME, visit.PLAYERNO, visit.LIMIT, visit.TABLENO,
           visit.NEWX);
  wait_for_the_caller();
  if (visit.NEWX == 'Y') ADDPROCESS(visit.PLAYERNAME, visit.ALIASNAME, visit.PLAYERNO, visit.NEWX);
  if (visit.NEWX == 'N') {
    visit_the_casino();
  } else {
    // Declined to join, or no master record: nothing to play with.
    door::SWRITELN("");
    if (door::kit.GRAPHICS == door::kGraphicsRip) door::SWRITELN(kRipReset);
  }
  base::Halt(0);
}

}  // namespace game
