// Every RIP screen routine's output, read back by the strict RIP reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "door/door_driver.h"
#include "screens/card_screens.h"
#include "screens/casino_floor.h"
#include "screens/chat_screens.h"
#include "screens/opening_screens.h"
#include "screens/overlay.h"
#include "screens/rip/rip_check.h"
#include "screens/rip/table_layout.h"
#include "screens/round_screens.h"
#include "screens/table_screens.h"
#include "screens/unit_state.h"

namespace screens {
namespace {

// Each test calls start() first, which opens a visit in forced RIP mode over a connection held in
// memory. run() then calls one routine, reads its output back with the strict reader and reports
// the faults, and fields() works out which mouse fields are left live. A test that needs several
// routines read as one stream collects memory_->output itself, because run() clears it first.
class RipRoutinesTest : public ::testing::Test {
 protected:
  // `keys` is what the caller will have typed, queued before the visit opens, for routines that
  // read input. A test may call this more than once: each call opens a new visit and points
  // memory_ at its connection.
  void start(std::string keys = {}) {
    door::VisitSetup setup;
    setup.settings.graphics = door::ForcedGraphics::Rip;
    setup.caller.user_first_name = "JOHN";
    setup.caller.user_last_name = "PUBLIC";
    setup.time_limited = false;
    setup.settings.screen_diff = false;  // the tests read what each routine writes, as it writes it
    auto io = std::make_unique<door::MemoryCallerIo>(std::move(keys));
    // Taken before the move in start_door's arguments, which leaves `io` empty.
    memory_ = io.get();
    door::start_door(setup, std::move(io));
    // ASSERT_EQ returns from the enclosing function, so start() has to be void. It ends start()
    // only, not the test that called it.
    ASSERT_EQ(door::kit.GRAPHICS, door::kGraphicsRip);
    // What opening the visit wrote is dropped, so that a test reading the output finds its own
    // routines only.
    memory_->output.clear();
  }

  // What the routine sent; every line must be valid RIP.
  rip::check::Parse run(const std::function<void()>& routine, const std::string& what) {
    // Each routine is parsed alone, without what earlier ones wrote.
    memory_->output.clear();
    routine();
    const std::string out = memory_->output;
    rip::check::Parse p = rip::check::parse(out);
    EXPECT_FALSE(out.empty()) << what;
    // Every fault becomes a failure of its own that does not stop the test, so one run lists them
    // together under the routine's name.
    for (const std::string& fault : p.faults) ADD_FAILURE() << what << ": " << fault;
    for (const char c : out) {
      // Compared as unsigned, so that a byte such as 0xDB counts as 219 whatever the sign of char
      // and falls outside the printable range. CR and LF are the only control bytes let through.
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(c == '\r' || c == '\n' || (byte >= 0x20 && byte < 0x7f)) << what;
    }
    return p;
  }

  // Keys of the mouse fields still live after the last command, found by replaying the stream: 1M
  // adds a field, while 1K and * drop all of them. Sorted, so the order of drawing does not
  // matter; a key registered twice is listed twice.
  static std::vector<std::string> fields(const rip::check::Parse& p) {
    std::vector<std::string> keys;
    for (const auto& c : p.commands) {
      if (c.name == "1M") keys.push_back(c.text);
      if (c.name == "1K" || c.name == "*") keys.clear();
    }
    std::sort(keys.begin(), keys.end());
    return keys;
  }

  // Not owned: it points at the connection handed to start_door, and is null until start() has
  // run.
  door::MemoryCallerIo* memory_ = nullptr;
};

// A sweep with no expectations of its own: run() makes the checks. Several arguments sit at a
// limit, such as card 52, a bet of 32767 and the lowest 32-bit bank.
TEST_F(RipRoutinesTest, EveryRoutineSendsValidRip) {
  start();
  unit.ICONSOK = true;
  unit.MYFACE = "0C";
  // Of the three entries set in `choices` one is also set in `muted`, so SENDOFFBUTTONSR meets
  // both combinations. The lambdas hold these two by reference, so they must outlive the loop
  // below.
  SeatFlags choices{0, 1, 0, 1, 1, 0};
  SeatFlags muted{0, 0, 0, 1, 0, 0};
  // The lowest bank is written as -2147483647 - 1 because 2147483648 does not fit an int, and the
  // minus sign would be applied only afterwards.
  const std::vector<std::pair<std::string, std::function<void()>>> routines = {
      {"SHOWTABLER", [] { SHOWTABLER(); }},
      {"SHOWEXITR", [] { SHOWEXITR(); }},
      {"SHOWHELPR", [] { SHOWHELPR(); }},
      {"SHOWJOINQR", [] { SHOWJOINQR(); }},
      {"SHOWGAMBLERWINR", [] { SHOWGAMBLERWINR(); }},
      {"SHOWJOINTABLER", [] { SHOWJOINTABLER(); }},
      {"SORRYR", [] { SORRYR(); }},
      {"LEAVEMESSAGER", [] { LEAVEMESSAGER(); }},
      {"SHOWALIASR", [] { SHOWALIASR("Lucky Lou"); }},
      {"WRITENAMEWHERER", [] { WRITENAMEWHERER(4, "3 Big Al"); }},
      {"SHOWFACEWHERER", [] { SHOWFACEWHERER(2, "5", "1O"); }},
      {"SHOWPLAYERBETS", [] { SHOWPLAYERBETS(10000, 5); }},
      {"SHOWMYFACER", [] { SHOWMYFACER(); }},
      {"CHATBUTTONSR", [] { CHATBUTTONSR(); }},
      {"SHOWSHUFFLER", [] { SHOWSHUFFLER(); }},
      {"SHOWBANKR", [] { SHOWBANKR(-2147483647 - 1); }},
      {"SHOW_UPCARDSR", [] { SHOW_UPCARDSR(10, 1, 1); }},
      {"SHOW_DOWNCARDSR", [] { SHOW_DOWNCARDSR(7, 2); }},
      {"SHOWDEALER_CARDSR", [] { SHOWDEALER_CARDSR(52, 2); }},
      {"SHOWDEALERHOLECR", [] { SHOWDEALERHOLECR(); }},
      {"SHOWDEALERSCORER", [] { SHOWDEALERSCORER(" 7,17"); }},
      {"SHOWYOURSCORER", [] { SHOWYOURSCORER("BUST!"); }},
      {"SHOWYOURSCORE2R", [] { SHOWYOURSCORE2R("BJ!"); }},
      {"SHOWPLACEBETSR", [] { SHOWPLACEBETSR("10,000", "100"); }},
      {"SHOWDEALINGR", [] { SHOWDEALINGR(); }},
      {"SHOWDEALINGNOTR", [] { SHOWDEALINGNOTR(); }},
      {"SHOWBETR", [] { SHOWBETR(32767); }},
      {"SHOWSURRENDERR", [] { SHOWSURRENDERR(); }},
      {"SHOWINSURANCER", [] { SHOWINSURANCER(); }},
      {"SHOWHIT_STANDR", [] { SHOWHIT_STANDR(); }},
      {"SHOWDOUBLER", [] { SHOWDOUBLER(); }},
      {"SHOWSPLITR", [] { SHOWSPLITR(); }},
      {"ERASE_BUTTONS", [] { ERASE_BUTTONS(); }},
      {"CHATTEXTR", [] { CHATTEXTR("Hello there friend!  ", "Good luck!           ", 3); }},
      {"SENDBUTTONSR", [&] { SENDBUTTONSR(choices); }},
      {"SENDOFFBUTTONSR", [&] { SENDOFFBUTTONSR(choices, muted); }},
      {"CHATWINDOWR", [] { CHATWINDOWR(); }},
      {"CHATWINDOWOFFR", [] { CHATWINDOWOFFR(); }},
      {"CLEARCHATSELECTR", [] { CLEARCHATSELECTR(); }},
  };
  // One visit serves the whole list, in this order, so what a routine leaves in `unit` is there
  // for the next.
  for (const auto& [name, routine] : routines) run(routine, name);
  // The list ran with icons on; this covers the face drawn when the caller has none.
  unit.ICONSOK = false;
  run([] { SHOWFACEWHERER(3, "2", "0A"); }, "SHOWFACEWHERER without icons");
}

TEST_F(RipRoutinesTest, TheTablesAreButtonsOnlyWhereASeatIsFree) {
  start();
  std::vector<FloorTable> tables;
  for (std::uint8_t t = 1; t <= 9; ++t) {
    // Tables 4 and 9 get a key, '0' + 4 being '4'; the others get '\0', which must produce no
    // field.
    tables.push_back({t, static_cast<std::uint8_t>(t == 4 || t == 9 ? 3 : 5), 10000,
                      t == 4 || t == 9 ? static_cast<char>('0' + t) : '\0'});
  }
  // The two keyed tables must answer to their own digits, and the new table, number 10 here, to N.
  EXPECT_EQ(fields(run([&] { SHOWFLOORR(tables, 10, 10000); }, "nine tables and a new one")),
            (std::vector<std::string>{"4", "9", "N"}));
  // With the keys cleared and 0 for the new table, not one field may remain, not even N.
  for (FloorTable& t : tables) t.key = 0;
  EXPECT_TRUE(fields(run([&] { SHOWFLOORR(tables, 0, 0); }, "a full house")).empty());
}

// Two things are checked for each message: every text lies inside the panel drawn before it, and
// no word is lost when the message is broken into lines.
TEST_F(RipRoutinesTest, EveryMessageIsShownWholeInsideItsBox) {
  start();
  struct Case {
    const char* what;
    std::function<void()> routine;
    // The whole message with its lines joined by single spaces, so a case does not depend on where
    // the lines break.
    std::string words;
  };
  // Amounts of 2,147,483,647, the largest 32-bit value, give the longest numbers a message can
  // carry.
  const Case cases[] = {
      {"a win", [] { SHOWOUTCOMER(true, 2147483647); }, "You win! 2,147,483,647 goes to your bank"},
      {"a push", [] { SHOWOUTCOMER(false, 2147483647); }, "2,147,483,647 comes back to your bank"},
      {"a loss", [] { SHOWOUTCOMER(false, 0); }, "The dealer takes this round"},
      {"no bet", [] { SHOWNOBETR(); }, "No bet this round - waiting for the deal"},
      {"betting closed", [] { SHOWBETCLOSEDR(); }, "Betting has closed - no bet this round"},
      {"a bet above the bank", [] { SHOWBETREFUSEDR(BetRefused::above_bank, "32,767", "32,766"); },
       "32,767 is more than your bank allows: 32,766 at the most"},
      {"a bet above the limit",
       [] { SHOWBETREFUSEDR(BetRefused::above_limit, "99,999", "10,000"); },
       "99,999 is above the table's limit of 10,000"},
      {"a bet below the least", [] { SHOWBETREFUSEDR(BetRefused::below_least, "99", "100"); },
       "99 is below the least bet of 100"},
      {"a blackjack", [] { SHOWBLACKJACKR(); }, "Blackjack! It pays 3 to 2"},
      {"the goodbye", [] { SHOWGOODBYER(2147483647, 10, true); },
       "Your bet stays with the house. Thanks for playing! You take 2,147,483,647 home Place 10 of "
       "the ten best"},
      {"a short goodbye", [] { SHOWGOODBYER(38, 0, false); }, "Thanks for playing! You take 38 home"},
  };
  for (const Case& c : cases) {
    const rip::check::Parse p = run(c.routine, c.what);
    rip::Rect box{};
    std::string shown;
    for (const auto& command : p.commands) {
      // The panel's bar is sent before its text, so the latest B command is the box that the next
      // texts must fit.
      if (command.name == "B") box = {command.numbers[0], command.numbers[1], command.numbers[2], command.numbers[3]};
      if (command.name != "@") continue;
      // A glyph takes 8 by 8 pixels and the corners are inclusive: five letters starting at x =
      // 100 cover 100 to 139.
      const rip::Rect text{command.numbers[0], command.numbers[1],
                           command.numbers[0] + 8 * static_cast<int>(command.text.size()) - 1, command.numbers[1] + 7};
      EXPECT_TRUE(box.contains(text)) << c.what << ": " << command.text;
      shown += (shown.empty() ? "" : " ") + command.text;
    }
    EXPECT_EQ(shown, c.words) << c.what;
  }
}

TEST_F(RipRoutinesTest, EveryCardAtEveryPlaceAndSlotIsValid) {
  start();
  SHOWTABLER();
  for (std::uint8_t place = 1; place <= 7; ++place) {
    run(
        [&] {
          // The ten up cards and the three down cards of a place go through one run(), so they are
          // parsed as one stream.
          for (std::uint8_t slot = 1; slot <= 10; ++slot) {
            // The remainder plus one stays within 1 to 52: place 5, slot 1 gives 51 % 52 + 1 = 52,
            // and slot 2 wraps round to card 1.
            SHOW_UPCARDSR(static_cast<std::uint8_t>((place * 10 + slot) % 52 + 1), place, slot);
          }
          SHOW_DOWNCARDSR(place, 3);
        },
        "cards at place " + std::to_string(place));
  }
}

// A caller's alias or chat line can never end, split or add a command: each
// stays one text argument, printable, with nothing of the hostile bytes
// left but question marks.
TEST_F(RipRoutinesTest, HostileTextStaysOneHarmlessArgument) {
  start();
  // Holds the three characters with a meaning in RIP, an escape sequence, a line end followed by a
  // forged command that would kill the mouse fields, and two bytes above printable ASCII.
  const std::string hostile = "3 a|b\\c!d\x1b[2J\x01\r\n!|1K|*\x7f\xdb";
  const std::string shown = "3 a|b\\c!d?[2J???" "!|1K|*??";
  const std::vector<std::pair<std::string, std::function<void()>>> routines = {
      {"WRITENAMEWHERER", [&] { WRITENAMEWHERER(2, hostile); }},
      {"SHOWALIASR", [&] { SHOWALIASR(hostile); }},
      {"CHATTEXTR", [&] { CHATTEXTR(hostile, hostile, 4); }},
  };
  for (const auto& [name, routine] : routines) {
    const rip::check::Parse p = run(routine, name);
    int texts = 0;
    for (const auto& c : p.commands) {
      // The routine might send these commands itself, but none of the three should, so finding one
      // means the text broke out of its argument.
      EXPECT_NE(c.name, "1K") << name;
      EXPECT_NE(c.name, "*") << name;
      // Only texts carrying the caller's words count; labels that the routine draws itself are
      // passed over.
      if (c.name == "@" && c.text.find("a|b") != std::string::npos) {
        ++texts;
        // A routine may cut the text to the room it has, so what arrives need only be the
        // beginning of the expected text.
        EXPECT_EQ(shown.substr(0, c.text.size()), c.text) << name;
      }
    }
    // CHATTEXTR is given two lines, and each must arrive as one argument.
    EXPECT_EQ(texts, name == "CHATTEXTR" ? 2 : 1) << name;
  }
}

// Mouse fields under erased buttons would still send their keys; erasing
// keeps exactly the fields of the buttons still on the screen.
TEST_F(RipRoutinesTest, ErasingButtonsKeepsOnlyTheOtherFields) {
  start();
  // The whole stream since the table was drawn. Which fields are live depends on everything sent
  // since the last kill, so one routine's output would not tell.
  std::string all;
  const auto collect = [&](const std::function<void()>& f) {
    memory_->output.clear();
    f();
    all += memory_->output;
  };
  collect([] { SHOWTABLER(); });
  collect([] { SHOWEXITR(); });
  collect([] { SHOWHELPR(); });
  collect([] { CHATBUTTONSR(); });
  collect([] { SHOWHIT_STANDR(); });
  collect([] { SHOWDOUBLER(); });
  EXPECT_EQ(fields(rip::check::parse(all)),
            (std::vector<std::string>{"?", "C", "D", "H", "O", "S", "X"}));
  collect([] { ERASE_BUTTONS(); });
  // 1K drops every field at once, so the four survivors can be here only if they were sent again
  // after it.
  EXPECT_EQ(fields(rip::check::parse(all)), (std::vector<std::string>{"?", "C", "O", "X"}));
  collect([] { SENDBUTTONSR({0, 0, 1, 0, 0, 1}); });
  collect([] { CLEARCHATSELECTR(); });
  collect([] { SHOWEXITR(); });
  // SHOWEXITR has now drawn its button twice, yet X may be listed only once: a repeated button
  // must not leave a second field.
  EXPECT_EQ(fields(rip::check::parse(all)), (std::vector<std::string>{"?", "C", "O", "X"}));
  collect([] { SHOWTABLER(); });
  // Drawing the table afresh must leave no field from the screen before it.
  EXPECT_TRUE(fields(rip::check::parse(all)).empty());
}

// Turning the dealer's hole card up must not hide the up card's corner.
TEST_F(RipRoutinesTest, ALowerSlotDrawnLateLaysTheHigherCardsBackOnTop) {
  start();
  SHOWTABLER();
  // Slot 1 lies face down and the king goes into slot 2, over part of it.
  SHOWDEALERHOLECR();
  SHOWDEALER_CARDSR(13, 2);  // a king
  const rip::check::Parse p = run([] { SHOWDEALER_CARDSR(1, 1); }, "hole card up");
  std::vector<std::string> ranks;
  for (const auto& c : p.commands) {
    if (c.name == "@") ranks.push_back(c.text);
  }
  // Ranks come in drawing order: the ace is drawn in slot 1, then the king again, so the king ends
  // on top.
  EXPECT_EQ(ranks, (std::vector<std::string>{"A", "K"}));
}

// Enter confirms a number. 99, 61 and 0 are turned down and the next number is read, until 60 is
// taken; backspace removes the 1 before the 2; an empty entry keeps the old face 5; letters are
// ignored, so x1y2 gives 12.
TEST_F(RipRoutinesTest, FacePickerTakesANumberFromOneToSixty) {
  struct Case {
    std::string keys;
    std::int16_t before, after;
  };
  for (const Case& c : std::vector<Case>{{"7\r", 0, 7},
                                         {"99\r61\r0\r60\r", 0, 60},
                                         {"1\b2\r", 0, 2},
                                         {"\r", 5, 5},
                                         {"x1y2\r", 0, 12}}) {
    start(c.keys);
    std::int16_t face = c.before;
    run([&] { SHOWFACER(face); }, "SHOWFACER " + c.keys);
    EXPECT_EQ(face, c.after) << c.keys;
  }
}

// The help must save the region it covers before drawing and paste it back at the same corner. The
// overlay is loaded first because the help text is read from it.
TEST_F(RipRoutinesTest, HelpComesFromTheResourceAndGivesTheTableBack) {
  ASSERT_TRUE(load_overlay(TOLV_OVERLAY_PATH));
  start(" ");
  const rip::check::Parse p = run([] { HELP_R("/games/tolv/"); }, "HELP_R");
  // Fatal, since front() is used below and must not be called on an empty list.
  ASSERT_GE(p.commands.size(), 3u);
  // The copy has to be the very first command: anything drawn earlier would be saved along with
  // the table.
  EXPECT_EQ(p.commands.front().name, "1C");
  bool shown = false;
  for (const auto& c : p.commands) shown = shown || c.text.find("Hit") != std::string::npos;
  EXPECT_TRUE(shown);
  const auto paste = std::find_if(p.commands.begin(), p.commands.end(),
                                  [](const auto& c) { return c.name == "1P"; });
  ASSERT_NE(paste, p.commands.end());
  // The first two numbers of both commands are the top left corner, so these compare where the
  // region was taken and where it is put back.
  EXPECT_EQ(std::vector<int>(paste->numbers.begin(), paste->numbers.begin() + 2),
            std::vector<int>(p.commands.front().numbers.begin(),
                             p.commands.front().numbers.begin() + 2));
}

}  // namespace
}  // namespace screens
