#include "game/engine/play_cycle.h"

#include <algorithm>
#include <optional>

#include "base/clock.h"
#include "door/door_driver.h"
#include "game/chat/composing.h"
#include "game/chat/cycle_chat.h"
#include "game/display_mode.h"
#include "game/engine/caller_keys.h"
#include "game/engine/deal.h"
#include "game/engine/dealer_cycle.h"
#include "game/engine/engine_state.h"
#include "game/engine/pay_me.h"
#include "game/engine/phases.h"
#include "game/engine/place_bets.h"
#include "game/engine/round_view.h"
#include "game/engine/table_picture.h"
#include "game/engine/table_watch.h"
#include "game/engine/typed_ahead.h"
#include "game/visit_state.h"
#include "screens/clock_service.h"
#include "screens/entries.h"
#include "screens/help_pages.h"
#include "screens/table_screens.h"
#include "screens/unit_state.h"
#include "store/keys.h"
#include "store/players.h"
#include "store/state.h"

namespace game::engine {
namespace {

constexpr int kStatusLineEvery = 1000;  // loop passes

// What the cycle carries from pass to pass besides the beat's own state.
class Cycle {
 public:
  Cycle(CycleState& c, std::uint8_t table_no, ShownLists& shown)
      : c_(c), table_no_(table_no), shown_(shown) {
    chat::start_chat(chat_, table_no, c.seat);
  }

  // One pass of the loop; false once the caller leaves the table. The pass
  // waits once: for a key, or until something falls due. The open mode
  // takes the key: the help's pages, the chat's choices and editor, the bet
  // entry; else it is the table's.
  bool pass() {
    char command = 0;
    const bool entry_was_open = c_.bet_entry.has_value();
    const bool mode_was_open = keys_held();
    if (const std::optional<door::Key> read = door::poll_key(wait_ms())) {
      const char key = screens::answer_of(*read);
      if (help_) {
        turn_help_page();
      } else if (key == kRedrawKey || key == kClearKey) {
        command = key;  // the screen afresh, whatever takes the keys
      } else if (chat::chat_has_keys(chat_)) {
        draw_again(chat::chat_key(chat_, table_no_, c_.seat, *read, key, c_.other_seats));
      } else {
        // A mute choice that shows the seat it changed goes with the next key.
        if (chat_.composer != chat::Composer::idle) draw_again(chat::close_choice(chat_));
        if (c_.bet_entry) {
          command = bet_entry_key(c_, key);
        } else if (key != 0) {
          ahead_.keep(key, c_.last_phase, others_turn(), base::clock_ms());
        }
      }
    }
    read_clock();
    // The dealer's hand is turned up a card at a time; the seat's step
    // goes on once it is settled.
    if (c_.settling && base::clock_ms() >= c_.settling->next_at) {
      turn_next_card(c_.settling);
      if (!c_.settling) c_.force = 1;
    }
    draw_again(chat::close_choice_when_due(chat_, screens::unit.MASTERTIME, screens::unit.MASTERDATE));
    if (keys_held()) ahead_.drop();
    c_.pending_key = command ? command : ahead_.key();
    c_.pending_phase = ahead_.phase();
    c_.pending_at = ahead_.typed_at();
    c_.keys_held = keys_held();
    // While the caller types a bet, the others' steps show at the beats: a
    // look at every step of theirs would only redraw the entry.
    if (!c_.bet_entry && watch_.changed()) c_.force = 1;
    // The caller's prompt acts at once on a key it takes; it and the bet
    // entry end when their time is up rather than at the next beat.
    const bool asked = !c_.prompt_keys.empty() || c_.bet_entry;
    if (one_of(c_.pending_key, c_.prompt_keys) || (asked && prompt_time_up())) c_.force = 1;
    // A mode that closed gives the keys back: a bet entry the betting still
    // waits for opens at once.
    if (mode_was_open && !keys_held()) c_.force = 1;
    if (entry_was_open && !c_.bet_entry && command == 0) {
      // A bet placed is shown before the beat that deals on it draws over it.
      c_.force = 1;
    } else if (!c_.settling && beat_due()) {
      const bool in_entry = c_.bet_entry.has_value();
      if (in_entry) before_beat_in_entry(*c_.bet_entry);
      beat();
      chat::beat_chat(chat_, table_no_, c_.seat);
      if (in_entry && c_.bet_entry) after_beat_in_entry(*c_.bet_entry);
      // The ANSI cursor goes back to where the message is typed.
      if (!rip_mode()) chat::show_editor(chat_, false);
    }
    const char key = c_.pending_key;
    c_.pending_key = 0;
    // Taken by a prompt, typed in a phase gone by, or acted on now: the key
    // waits no more.
    if (!waits_for_prompt(key)) ahead_.drop();
    ahead_.expire(others_turn(), base::clock_ms());
    switch (key) {
      case 'X':
        while (c_.settling) turn_next_card(c_.settling);  // paid: the seat is settled before it goes
        visit.left_a_bet = bet_at_stake(c_.table_key, c_.seat);
        return false;
      case kRedrawKey:
      case kClearKey:
        // A choice line is not worth drawing again: it goes with the key.
        if (chat_.composer == chat::Composer::choosing || chat_.composer == chat::Composer::muting) {
          chat::close_choice(chat_);
        }
        door::forget_caller_screen();
        redraw_table();
        if (c_.settling) show_turned_up(*c_.settling);
        chat::show_editor(chat_, true);
        break;
      case '?':
        help_.emplace();
        help_->open();
        break;
      default:
        chat::open_chat(chat_, c_.seat, key, engine.PCOUNT, c_.other_seats, screens::unit.MASTERTIME,
                        screens::unit.MASTERDATE);
        break;
    }
    // The chat's choices and editor take every key: no key of the table works.
    keep_key_hint(chat::chat_has_keys(chat_));
    return true;
  }

 private:
  // The help or the chat has the caller's keys: the table takes none (the
  // bet entry does not open meanwhile), while its deadlines run on.
  bool keys_held() const { return help_.has_value() || chat::chat_has_keys(chat_); }

  // The last page read, the help is taken away: the table shows as it went
  // on beneath it, or is drawn afresh when that could not be kept.
  void turn_help_page() {
    bool table_kept = true;
    if (help_->turn(table_kept)) return;
    help_.reset();
    if (!table_kept) redraw_table();
  }

  // What a chat choice that closed left to draw again.
  void draw_again(chat::Redraw redraw) {
    switch (redraw) {
      case chat::Redraw::nothing: break;
      case chat::Redraw::prompt:
        engine.FIRSTIN = true;
        engine.FIRSTPLAY = true;
        c_.force = 1;
        break;
      case chat::Redraw::table: redraw_table(); break;
    }
  }

  void read_clock() {
    screens::unit.MASTERTIME = screens::TIMESTAMP();
    screens::unit.MASTERDATE = screens::DATESTAMP();
  }

  bool others_turn() const { return c_.turn_seat != 0 && c_.turn_seat != c_.seat; }

  bool beat_due() const {
    return c_.force ||
           base::since_stamp_day(screens::unit.MASTERTIME, screens::unit.MASTERDATE, beat_day_) >=
               c_.next_beat;
  }

  // The next beat on the scale of today's time stamps, as the chat waits
  // for it (past midnight a beat set the day before is due at once).
  std::int32_t next_beat_today() const {
    return c_.next_beat - base::since_stamp_day(0, screens::unit.MASTERDATE, beat_day_);
  }

  // Once for each deadline: a step that still asks after it (its record
  // could not be changed) waits for its beats as any other.
  bool prompt_time_up() {
    const bool up = base::since_stamp_day(screens::unit.MASTERTIME, screens::unit.MASTERDATE,
                                          c_.deadline_day) >= c_.deadline;
    if (!up || (c_.deadline == forced_deadline_ && c_.deadline_day == forced_day_)) return false;
    forced_deadline_ = c_.deadline;
    forced_day_ = c_.deadline_day;
    return true;
  }

  // Real milliseconds the pass may wait for a key: none when a beat is due,
  // else until the clock's next second, where every beat and deadline
  // falls, or the next look at the table when there is one.
  int wait_ms() {
    read_clock();
    if (beat_due() && !c_.settling) return 0;
    const auto to_second = static_cast<int>(base::real_ms_for(1000 - base::local_now().millis) + 1);
    const int until = c_.bet_entry ? to_second : std::min(watch_.ms_to_next_look(), to_second);
    if (!c_.settling) return until;
    const std::int64_t to_card = base::real_ms_for(c_.settling->next_at - base::clock_ms()) + 1;
    return static_cast<int>(std::clamp<std::int64_t>(to_card, 0, until));
  }

  // A beat falls due every beat length, the seats of the table one second
  // apart within it by seat number, whichever seats are empty; it comes at
  // once when the table changed.
  void beat() {
    watch_.seen();
    beat_day_ = screens::unit.MASTERDATE;
    c_.next_beat = screens::TIMEIMPULSE(beat_length_) + (c_.seat - 1) % std::max<std::int16_t>(beat_length_, 1);
    DEALERCYCLE(c_);
    if (c_.reset) {
      clear_shown(shown_);
      RESETALLPLAYERCARDS(c_.table_key);
      // The node that dealt picks up its own cards at once rather than a
      // whole beat later, when every other seat has long picked up.
      c_.force = 1;
    }
    if (engine.NEWOK) {
      engine.NEWOK = false;
      if (engine.PCOUNT > 1) SHOWCARDSX(c_.table_key, c_.seat);
      clear_shown(shown_);
    }
    switch (c_.last_phase) {
      case BETTING:
      case DEALING:
        // The table picture is drawn afresh for the betting: what was drawn
        // in the last round is gone from the screen.
        clear_shown(shown_);
        SHOWSEATS(c_.table_key, c_.seat, shown_);
        break;
      default:
        // Between rounds too: a round may have ended between two beats, and
        // its last cards (a busting one too) are still drawn.
        SHOWTABLEPLAY(c_.table_key, c_.seat, shown_);
        break;
    }
    beat_length_ = engine.PCOUNT;
    screens::SETPERIODS(store::state.WAITPERIOD, beat_length_);
  }

  // The table as after sitting down: the picture, the deal and the
  // caller's bank; the seats and the step's prompt follow at the beat asked
  // for at once.
  void redraw_table() {
    show_table_picture();
    clear_shown(shown_);
    SHOWCARDSX(c_.table_key, c_.seat);
    show_bank(c_.bank);
    show_own_hands(c_.table_key, c_.player_key, c_.seat, c_.bank);
    show_key_hint();
    engine.FIRSTIN = true;
    engine.FIRSTPLAY = true;
    c_.force = 1;
  }

  CycleState& c_;
  const std::uint8_t table_no_;
  ShownLists& shown_;
  std::int16_t beat_length_ = store::state.WAITPERIOD;
  std::int32_t beat_day_ = screens::DATESTAMP();  // the day of `next_beat`'s time stamp
  std::int32_t forced_deadline_ = 0;  // the deadline the cycle last ran the step for
  std::int32_t forced_day_ = 0;
  chat::ChatState chat_;
  std::optional<screens::HelpPages> help_;  // open while the caller reads the help
  TableWatch watch_;
  TypedAhead ahead_;
};

}  // namespace

void MAINPLAYCYCLE(std::int16_t player_no, std::int16_t limit, std::uint8_t table_no,
                   std::uint8_t& seat, const std::string& /*name*/, const std::string& /*alias*/,
                   ShownLists& shown) {
  CycleState c;
  c.player_no = player_no;
  c.limit = limit;
  c.seat = seat;
  store::IN100(player_no, c.player_key);
  store::GETBANK(c.player_key, c.bank);
  c.table_key = store::table_key(table_no);
  visit.BJKEY = c.table_key;
  visit.PLAYERCODENO = player_no;
  visit.SEATNO = seat;
  Cycle cycle(c, table_no, shown);

  int status_counter = 0;
  while (cycle.pass()) {
    if (door::kit.STATLINE) {
      if (++status_counter == 1) door::DISPLAY_STATUS();
      if (status_counter >= kStatusLineEvery) status_counter = 0;
    }
  }
}

}  // namespace game::engine
