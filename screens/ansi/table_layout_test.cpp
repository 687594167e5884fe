#include <gtest/gtest.h>

#include <map>
#include <set>

#include "screens/ansi/ansi_screen_test_support.h"
#include "screens/card_faces.h"
#include "screens/card_screens.h"
#include "screens/chat_screens.h"
#include "screens/opening_screens.h"
#include "screens/round_screens.h"
#include "screens/screen_places.h"
#include "screens/table_screens.h"

namespace screens {
namespace {

using Cells = std::set<std::pair<int, int>>;

std::string face(std::uint8_t card) { return {rank_letter(card), suit_glyph(card)}; }

class TableScreenTest : public testing::Test {
 protected:
  void SetUp() override { line_ = &test::start_visit(); }

  // Feeds what was sent since the last look into the screen.
  test::AnsiScreen& look() {
    screen_.feed(line_->output);
    line_->output.clear();
    return screen_;
  }

  door::MemoryCallerIo* line_ = nullptr;
  test::AnsiScreen screen_;
};

// Ten cards at each of the seven places, with the longest labels and scores:
// every place stays on the screen, keeps to cells of its own, and every
// card's face is still to be seen once all are drawn.
TEST_F(TableScreenTest, FullHandsAtEveryPlaceStayApartAndInsideTheScreen) {
  SHOWTABLEA();
  SHOWEXITA(true);
  SHOWBANKA(2'000'000'000);
  SHOWBETA(10000);
  SHOWPLACEBETSA("10,000", "100");
  look().forget_touched();

  std::map<int, Cells> cells_of_place;
  std::vector<std::uint8_t> faces_up;
  std::uint8_t next_card = 1;
  for (std::uint8_t place = 1; place <= 7; ++place) {
    for (std::uint8_t slot = 1; slot <= 10; ++slot) {
      if (slot % 4 == 1) {  // slots 1, 5, 9 face down
        SHOW_DOWNCARDSA(place, slot);
      } else {
        faces_up.push_back(next_card);
        SHOW_UPCARDSA(next_card++, place, slot);
      }
    }
    const std::string label = std::to_string(place) + " " + std::string(30, static_cast<char>('a' + place));
    if (place == 6) {
      SHOWDEALERSCOREA("BUST!");
    } else if (place == 1) {
      SHOWALIASA(label);
      SHOWYOURSCOREA("17,27", 15);
    } else if (place == 7) {
      WRITENAMEWHEREA(place, label);
      SHOWYOURSCORE2A(" 7,17", 7);
    } else {
      WRITENAMEWHEREA(place, label);
    }
    cells_of_place[place] = look().touched();
    look().forget_touched();
  }

  EXPECT_TRUE(screen_.faults().empty()) << screen_.faults().front();
  Cells seen;
  for (const auto& [place, cells] : cells_of_place) {
    for (const auto& cell : cells) {
      EXPECT_TRUE(seen.insert(cell).second) << "place " << place << " overwrites column " << cell.first
                                           << " row " << cell.second;
      EXPECT_GE(cell.second, 2) << "place " << place << " on the title bar";
      EXPECT_LE(cell.second, 18) << "place " << place << " on the console rows";
    }
  }
  for (std::uint8_t card : faces_up) EXPECT_EQ(screen_.count(face(card)), 1) << int(card);
  EXPECT_EQ(screen_.count("\xB1\xB1"), 7 * 3);
  EXPECT_NE(screen_.find("3 dddddddddddddddddddddd").first, 0) << "labels are cut to their field";
  EXPECT_NE(screen_.find("BUST!").first, 0);
  EXPECT_NE(screen_.find("17,27").first, 0);
  EXPECT_NE(screen_.find("10,000").first, 0) << "the bet prompt is left alone";
  EXPECT_NE(screen_.find("2,000,000,000").first, 0);
}

// The dealer's hole card is drawn face down beside the up card, then turned
// up after the dealer's third card: the boxes keep their shared borders.
TEST_F(TableScreenTest, HoleCardTurnsUpWithoutBreakingItsNeighbours) {
  SHOWTABLEA();
  const std::uint8_t king_of_hearts = 39, ace_of_spades = 40, five_of_clubs = 5;
  SHOW_DOWNCARDSA(6, 1);
  SHOW_UPCARDSA(ace_of_spades, 6, 2);
  SHOW_UPCARDSA(five_of_clubs, 6, 3);
  const auto [column, row] = look().find("\xDA\xC4\xC4\xC2");
  ASSERT_NE(column, 0);
  EXPECT_EQ(screen_.text(column, row, 10), "\xDA\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xBF");
  EXPECT_EQ(screen_.text(column, row + 1, 10), "\xB3\xB1\xB1\xB3" "A\x06\xB3" "5\x05\xB3");

  SHOW_UPCARDSA(king_of_hearts, 6, 1);
  look();
  EXPECT_EQ(screen_.text(column, row, 10), "\xDA\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xBF");
  EXPECT_EQ(screen_.text(column, row + 1, 10), "\xB3K\x03\xB3" "A\x06\xB3" "5\x05\xB3");
  EXPECT_EQ(screen_.text(column, row + 2, 10), "\xC0\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xD9");
  EXPECT_EQ(screen_.cell(column + 1, row + 1).fg, 4) << "hearts are red";
  EXPECT_EQ(screen_.cell(column + 4, row + 1).fg, 0) << "spades are black";
  EXPECT_TRUE(screen_.faults().empty());
}

// Aliases and chat lines come from other callers: whatever bytes they hold,
// they show as printable text and never clear or move anyone's screen.
TEST_F(TableScreenTest, CallerTextShowsAsHarmlessPrintableText) {
  SHOWTABLEA();
  const std::string hostile = "\x1b[2J\x1b[1;1H\x07\x0c\x08\x03Zed";
  WRITENAMEWHEREA(3, "2 " + hostile);
  SHOWALIASA(hostile);
  CHATTEXTA(hostile, "\x1b]0;owned\x07", 4);
  look();
  EXPECT_TRUE(screen_.faults().empty()) << screen_.faults().front();
  EXPECT_NE(screen_.find("DEALER").first, 0) << "the table is still there";
  EXPECT_NE(screen_.find("2 ?[2J?[1;1H????Zed").first, 0);
  EXPECT_EQ(screen_.count("?[2J?[1;1H????Zed"), 3);
  EXPECT_NE(screen_.find("?]0;owned?").first, 0);
  EXPECT_NE(screen_.find("seat 4").first, 0);
}

TEST_F(TableScreenTest, CommandOffersShareTheLineAndEraseLeavesItBlank) {
  SHOWTABLEA();
  SHOWCOMMANDSA();
  SHOWHIT_STANDA();
  SHOWDOUBLEA();
  SHOWSPLITA();
  const std::string turn = look().row_text(21);
  for (const char* word : {"hit", "stand", "double", "split"}) EXPECT_NE(turn.find(word), std::string::npos) << word;

  SHOWCOMMANDSA();
  SHOWSURRENDERA();
  SHOWINSURANCEA();
  const std::string insurance = look().row_text(21);
  for (const char* word : {"go on", "surrender", "insurance"}) {
    EXPECT_NE(insurance.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(insurance.find("hit"), std::string::npos) << "the old offers are gone";

  SeatFlags choices{}, muted{};
  choices[2] = choices[5] = 1;
  muted[5] = 1;
  SENDOFFCHOICESA(choices, muted);
  EXPECT_NE(look().row_text(21).find("2:on  5:MUTED"), std::string::npos);

  ERASE_COMMANDA();
  EXPECT_EQ(look().row_text(21), std::string(80, ' '));
  EXPECT_TRUE(screen_.faults().empty());
}

// After a split the second hand lies against the first, growing to the
// left with its newest card nearest the first hand, and named; it never
// reaches another seat's rows.
TEST_F(TableScreenTest, TheSecondHandLiesAgainstTheFirstAndGrowsAway) {
  SHOWTABLEA();
  const std::uint8_t eight = 8, three = 3;
  SHOW_UPCARDSA(eight + 13, OWNPLACE, 1);
  SHOW_UPCARDSA(three + 39, OWNPLACE, 2);
  const auto [first_column, first_row] = look().find(face(eight + 13));
  ASSERT_NE(first_column, 0);
  std::vector<std::string> hand;
  for (std::uint8_t slot = 1; slot <= 10; ++slot) {
    SCOPED_TRACE(int(slot));
    const std::uint8_t card = slot == 1 ? eight : static_cast<std::uint8_t>(slot);
    hand.push_back(face(card));
    SHOW_UPCARDSA(card, SECONDHANDPLACE, slot);
    look();
    std::string shown;
    for (const std::string& f : hand) shown += f + "\xB3";
    // The newest face, its border and one column of felt before the first hand's box.
    const int newest = first_column - 5;
    const int from = newest - 3 * (slot - 1);
    EXPECT_EQ(screen_.text(from, first_row, 3 * slot), shown);
    EXPECT_EQ(screen_.cell(from - 1, first_row).ch, '\xB3');
    if (slot < 10) {
      EXPECT_EQ(screen_.text(from - 2, first_row, 1), " ") << "felt to the left";
    }
  }
  SHOWYOURSCORE2A("BUST!", 7);
  const auto [label_column, label_row] = look().find("2nd hand");
  EXPECT_EQ(label_row, first_row - 2);
  EXPECT_NE(screen_.text(label_column, label_row, first_column - label_column).find("BUST!"),
            std::string::npos)
      << "its score before the first hand's label";
  EXPECT_TRUE(screen_.faults().empty()) << screen_.faults().front();
}

TEST_F(TableScreenTest, ScoresShowTheirAttribute) {
  SHOWTABLEA();
  SHOWYOURSCOREA("21", 15);
  SHOWYOURSCORE2A("BUST!", 7);
  const auto [column, row] = look().find("21");
  ASSERT_NE(column, 0);
  EXPECT_EQ(screen_.cell(column, row).fg, 15);
  const auto [column2, row2] = screen_.find("BUST!");
  ASSERT_NE(column2, 0);
  EXPECT_EQ(screen_.cell(column2, row2).fg, 7);
  EXPECT_EQ(row, row2) << "the two hands lie side by side";
}

TEST_F(TableScreenTest, EntryWindowsLeaveTheirFieldsFreeWithTheCursorThere) {
  struct Case {
    void (*show)();
    int column, row, length;
  };
  for (const Case& c : {Case{SHOWGAMBLERWINA, 28, 10, 21}, Case{SHOWLIMITSA, 33, 13, 5}}) {
    c.show();
    test::AnsiScreen window;
    window.feed(line_->output);
    line_->output.clear();
    EXPECT_TRUE(window.faults().empty()) << window.faults().front();
    EXPECT_EQ(window.text(c.column, c.row, c.length + 1), std::string(c.length + 1, ' '));
    EXPECT_EQ(window.cursor(), std::make_pair(c.column, c.row));
  }
}

TEST_F(TableScreenTest, HelpShowsEveryPageThenReturns) {
  int pages = 1;
  for (const std::string& line : overlay_lines("ANSI_HELP")) pages += line == "%PAGE%";
  line_->input = std::string(static_cast<std::size_t>(pages), ' ');
  HELP_A("/unused/");  // a page too many would wait for a key that never comes: the visit would end
  look();
  EXPECT_NE(screen_.find("KEYS AT THE TABLE").first, 0) << "the last page is on the screen";
  EXPECT_NE(screen_.find("press a key").first, 0);
  EXPECT_TRUE(screen_.faults().empty());
}

}  // namespace
}  // namespace screens
