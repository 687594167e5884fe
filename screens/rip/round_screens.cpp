// Prompts of a round on the RIP table: the bet entry, the deal, and the
// command buttons of the insurance step and the caller's turn.

#include "screens/round_screens.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "screens/rip/controls.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/screen_places.h"
#include "screens/text_service.h"

namespace screens {

using namespace rip;

namespace {

// Two lines fill the strip exactly: from y0 = 64, 4 pixels of margin and 2 * 11 for the lines
// reach y1 = 90.
constexpr std::size_t kStripLines = 2;

// `parts` broken into lines that fit the message strip.
std::vector<std::string> message_lines(std::initializer_list<std::string_view> parts) {
  // Each part starts on a new line, so callers choose the main break themselves and wrapping only
  // steps in when a part is too wide.
  std::vector<std::string> lines;
  for (const std::string_view part : parts) {
    // 8 pixels of the width are kept free for the margins; the rest is counted in glyphs 8 pixels
    // wide.
    const auto glyphs = static_cast<std::size_t>(layout::kMessageStrip.width() - 8) / 8;
    for (std::string& line : wrapped(part, glyphs)) lines.push_back(std::move(line));
  }
  return lines;
}

// A message in the strip under the dealer, centred. The strip holds
// kStripLines; only the goodbye, after which nothing is drawn, needs more
// and takes the room below it.
void show_message(std::initializer_list<std::string_view> parts) {
  constexpr int kLineStep = 11;
  const Rect strip = layout::kMessageStrip;
  const std::vector<std::string> lines = message_lines(parts);
  const int count = static_cast<int>(lines.size());
  // Never smaller than the strip, so a short message covers all of a longer one of up to two
  // lines. A third line would take the bottom from 90 to 64 + 4 + 33 = 101.
  const Rect box{strip.x0, strip.y0, strip.x1, std::max(strip.y1, strip.y0 + 4 + count * kLineStep)};
  Scene scene;
  scene.panel(box, kBlue, kYellow);
  // A single line starts 5 pixels lower, which puts it near the middle of the strip's height.
  int y = count == 1 ? strip.y0 + 9 : strip.y0 + 4;
  for (const std::string& line : lines) {
    const int x = box.x0 + (box.width() - 8 * static_cast<int>(line.size())) / 2;
    write_at(scene, {x, y}, box.x1 - 4, line, kWhite);
    y += kLineStep;
  }
  scene.send();
}

// Command buttons keep their place: hit / go on first, stand second,
// double / insurance third, split / surrender fourth. Surrender never takes
// stand's place: a click meant for one must not land on the other.
struct Command {
  int slot;
  std::string_view label;
  std::string_view key;
};

// Adds buttons without clearing the row, so Double and Split can join Hit and Stand in later
// calls. ERASE_BUTTONS has to come between two steps, or buttons of the earlier one stay.
void show_commands(std::initializer_list<Command> commands) {
  Scene scene;
  for (const Command& c : commands) {
    // Registered under the Commands group, by which ERASE_BUTTONS later drops their mouse fields.
    add_button(scene, FieldGroup::Commands, layout::command_button(c.slot), c.label, c.key);
  }
  scene.end_of_scene().send();
}

}  // namespace

// The maximum comes first in the arguments but second in the prompt. Both are text already
// formatted by the caller of this routine.
void SHOWPLACEBETSR(const std::string& maximum, const std::string& minimum) {
  show_message({"Place your bets!"});
  Scene scene;
  const Rect row = layout::kEntryRow;
  const TextCells cells = layout::kBetEntryWindow;
  const Rect field = cells.pixels();
  // The whole row is cleared first, so buttons or an earlier prompt do not show through.
  scene.solid(kBlack).bar(row);
  write_at(scene, {row.x0, row.y0 + 8}, field.x0 - 12,
           "Your bet (" + minimum + " to " + maximum + "):", kYellow);
  // The frame lies 2 pixels outside the entry cells, so erasing the text window leaves it
  // standing.
  scene.colour(kYellow).rectangle({field.x0 - 2, field.y0 - 2, field.x1 + 2, field.y1 + 2});
  // Comes last and is not undone here: the text window stays on the entry cells when the routine
  // returns, ready for the typed bet.
  scene.text_window(cells.col0, cells.row0, cells.col1, cells.row1).erase_text_window();
  scene.send();
}

// `bound` is the limit that `why` speaks of: the most the bank allows, the table's limit or the
// least bet.
void SHOWBETREFUSEDR(BetRefused why, const std::string& amount, const std::string& bound) {
  switch (why) {
    case BetRefused::above_bank:
      show_message({amount + " is more than your bank allows:", bound + " at the most"});
      break;
    case BetRefused::above_limit:
      show_message({amount + " is above the table's limit of " + bound});
      break;
    case BetRefused::below_least:
      show_message({amount + " is below the least bet of " + bound});
      break;
  }
}

void SHOWDEALINGR() { show_message({"Waiting for the deal"}); }

void SHOWNOBETR() { show_message({"No bet this round - waiting for the deal"}); }

void SHOWBETCLOSEDR() { show_message({"Betting has closed -", "no bet this round"}); }

// Aliases vary in length, so the wording with them is measured first and used only if it fits the
// strip's two lines. Otherwise the other form of the seat list is shown, without being measured
// again.
void SHOWWAITINGBETSR(const std::vector<SeatWaitedFor>& seats) {
  const std::string by_alias = "Waiting for " + seats_waited_for(seats, true) + " to bet";
  if (message_lines({by_alias}).size() <= kStripLines) {
    show_message({by_alias});
  } else {
    show_message({"Waiting for " + seats_waited_for(seats, false) + " to bet"});
  }
}

void SHOWSITOUTR() { show_message({"You sit this round out:", "the cards are dealt"}); }

// `dealer_total` is shown only for dealer_has and dealer_busts; the other endings ignore it.
void SHOWROUNDENDR(RoundEnd end, int dealer_total) {
  const std::string total = std::to_string(dealer_total);
  switch (end) {
    case RoundEnd::dealer_has: show_message({"Round over:", "the dealer has " + total}); break;
    case RoundEnd::dealer_busts: show_message({"Round over:", "dealer busts with " + total}); break;
    case RoundEnd::dealer_blackjack: show_message({"Round over:", "dealer has blackjack"}); break;
    case RoundEnd::every_hand_bust: show_message({"Round over:", "every hand went bust"}); break;
    case RoundEnd::no_hand_left: show_message({"Round over:", "no hand left to play"}); break;
  }
}

// A `place` of 0 or less means the caller is not among the ten best.
void SHOWGOODBYER(std::int32_t bank, int place, bool left_a_bet) {
  const std::string take_home = "You take " + STRINGMONEY(bank) + " home";
  const std::string best = place > 0 ? "Place " + std::to_string(place) + " of the ten best" : "";
  const std::string_view bet_left = left_a_bet ? "Your bet stays with the house." : "";
  // Parts that do not apply are passed empty. The parts are only views, so the strings built above
  // must live until this call ends.
  show_message({bet_left, "Thanks for playing!", take_home, best});
}

void SHOWBLACKJACKR() { show_message({"Blackjack! It pays 3 to 2"}); }

// `paid` is looked at first: with 0 the round counts as lost whatever `won` says. Money paid
// without a win is the stake coming back, as after a push.
void SHOWOUTCOMER(bool won, std::int32_t paid) {
  if (paid == 0) {
    show_message({"The dealer takes this round"});
  } else if (won) {
    show_message({"You win! " + STRINGMONEY(paid) + " goes to your bank"});
  } else {
    show_message({STRINGMONEY(paid) + " comes back to your bank"});
  }
}

// Wipes the message by painting the strip in the colour of the felt.
void SHOWDEALINGNOTR() {
  Scene scene;
  scene.solid(kFeltColour).bar(layout::kMessageStrip);
  scene.send();
}

void SHOWBETR(std::int32_t bet) {
  Scene scene;
  write_line(scene, place_geometry(OWNPLACE).bet, "Bet " + STRINGMONEY(bet), kYellow);
  scene.send();
}

// The message strip says what the buttons are for before the caller's turn.
void SHOWSURRENDERR() {
  show_message({"Before your turn:", "surrender or go on"});
  show_commands({{0, "Go on", "G"}, {3, "Surrender", "S"}});
}

// Draws only its own button. Go on and Surrender come from SHOWSURRENDERR, whose message this one
// covers when it is called second.
void SHOWINSURANCER() {
  show_message({"Dealer's ace: insure,", "surrender or go on"});
  show_commands({{2, "Insurance", "I"}});
}

void SHOWSURRENDEREDR(std::int32_t back, std::int32_t lost) {
  show_message({"You surrender:", STRINGMONEY(back) + " back, " + STRINGMONEY(lost) + " lost"});
}

// Stand sends the same S as Surrender does in the step before, so whoever reads the key must know
// which step is on.
void SHOWHIT_STANDR() { show_commands({{0, "Hit", "H"}, {1, "Stand", "S"}}); }

void SHOWDOUBLER() { show_commands({{2, "Double", "D"}}); }

void SHOWSPLITR() { show_commands({{3, "Split", "P"}}); }

void ERASE_BUTTONS() {
  Scene scene;
  scene.solid(kBlack).bar(layout::kCommandRow);
  // Painting over the buttons leaves their mouse fields live, so the fields have to be dropped as
  // well.
  drop_fields(scene, FieldGroup::Commands);
  scene.send();
}

}  // namespace screens
