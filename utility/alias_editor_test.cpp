/*
 * Runs the alias editor against a real store with scripted keys and checks player records, drawn
 * cells or both afterwards. A script feeds the entries in the order the editor asks for them:
 * search, alias, face, each ended by Enter or Escape, and a search without a match uses up only
 * the first. Runs within one test share the store, so loops whose runs change a record put the old
 * value back between them.
 */
#include "utility/alias_editor.h"

#include <gtest/gtest.h>

#include "store/keys.h"
#include "store/master.h"
#include "store/players.h"
#include "store/store_fixture.h"
#include "utility/screen_console.h"

namespace utility {
namespace {

using testing::keys_of;
using testing::ScreenConsole;

// The helpers file and fetch players through the store's own calls, so a check sees the record as
// it is filed, not a copy the test kept.
class AliasEditorTest : public store::testing::StoreTest {
 protected:
  // Players numbered from 1 in order; an empty name leaves its number
  // without a record.
  static void enrol(const std::vector<std::pair<std::string, std::string>>& players) {
    store::GAMEREC master;
    // The master record holds the count of issued numbers, so it is filed before the first
    // UPMASTER.
    store::ADDMASTREC(master);
    std::int16_t number = 0;
    for (const auto& [name, alias] : players) {
      bool ok = false;
      store::UPMASTER(number, ok);
      if (name.empty()) continue;
      store::PLAYERREC rec;
      store::INITPLAYER(rec);
      rec.NUMBER = number;
      store::IN100(number, rec.CODENO);
      rec.NAME = name;
      rec.GAMBLER = alias;
      // The bank differs per number, so a check for 300 can only be met by player 3's record.
      rec.MONEY = 100 * number;
      rec.FACEID = 7;
      store::ADDPLAYER(rec, ok);
      ASSERT_TRUE(ok);
    }
  }

  static store::PLAYERREC player(std::int16_t number) {
    store::KEY2 key;
    store::IN100(number, key);
    store::PLAYERREC rec;
    bool found = false;
    store::FINDPLAYER(key, rec, found);
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failure
    // the test goes on with rec as it stands.
    EXPECT_TRUE(found) << number;
    return rec;
  }

  // Number 2 is a gap the search must step over. Numbers 3 and 4 share a name, 3 and 5 share an
  // alias, so either search has a lower and a higher candidate.
  const std::vector<std::pair<std::string, std::string>> kPlayers = {{"ANNA BERG", "Queen"},
                                                                     {"", ""},
                                                                     {"JOHN SMITH", "Lucky"},
                                                                     {"JOHN SMITH", "Other"},
                                                                     {"KARL LUND", "Lucky"}};
};

TEST_F(AliasEditorTest, SearchByNameChangesTheLowerNumberOfTwins) {
  enrol(kPlayers);
  ScreenConsole console(keys_of("JOHN SMITH\rAce\r60\r"));
  UPDATEBYNAME(console);
  EXPECT_EQ(player(3).GAMBLER, "Ace");
  EXPECT_EQ(player(3).FACEID, 60);
  EXPECT_EQ(player(3).MONEY, 300);
  EXPECT_EQ(player(4).GAMBLER, "Other");
  EXPECT_EQ(player(4).FACEID, 7);
  EXPECT_EQ(console.line(12), "                    Enter New Face number.  (Currently:  7)");
  // The face field starts at column 36: 13 blanks from column 23, the two digits, then 15 blanks.
  // The blanks also show that the typed alias was wiped from the row.
  EXPECT_EQ(console.text(23, 13, 30), std::string(13, ' ') + "60" + std::string(15, ' '));
  expect_sound();
}

TEST_F(AliasEditorTest, SearchByAliasShowsTheRealNameAndFindsTheLowerNumber) {
  enrol(kPlayers);
  ScreenConsole console(keys_of("Lucky\rLucky Two\r"));
  console.keys.push_back(27);  // Escape ends the face entry like Enter
  UPDATEBYALIAS(console);
  EXPECT_EQ(player(3).GAMBLER, "Lucky Two");
  EXPECT_EQ(player(5).GAMBLER, "Lucky");
  EXPECT_EQ(player(3).FACEID, 7);
}

TEST_F(AliasEditorTest, PromptsStandWhereAndInTheColoursTheOperatorExpects) {
  enrol(kPlayers);
  const std::string margin(14, ' ');
  for (bool by_name : {true, false}) {
    // A complete search text ended by Escape is searched; an empty alias
    // entry keeps the alias and the face is still asked for.
    ScreenConsole console(keys_of(by_name ? "ANNA BERG\x1b\r5\r" : "Queen\x1b\r5\r"));
    by_name ? UPDATEBYNAME(console) : UPDATEBYALIAS(console);
    EXPECT_EQ(console.watched,
              (std::vector<std::string>{
                  margin + (by_name ? "Enter Players name exactly as appears in the BBS"
                                    : "Enter Players Alias exactly as appears in the BBS"),
                  margin + (by_name ? "Enter New Gambler alias name.  (Currently: Queen)"
                                    : "Enter New Gambler alias name.  (RealName: ANNA BERG)"),
                  margin + "      Enter New Face number.  (Currently:  7)"}));
    // The ten trailing blanks matter: the longest alias prompt here is 52 cells wide and the face
    // text without them only 45, so its tail would stay on the row.
    EXPECT_EQ(console.text(15, 12, 55), "      Enter New Face number.  (Currently:  7)          ");
    // Search field, alias field, then the alias field cleared for the face.
    EXPECT_EQ(console.watched_colours, (std::vector<std::pair<int, int>>{{7, 1}, {14, 2}, {7, 0}}));
    // Cells are indexed from 0, so [12][35] is row 13, column 36.
    EXPECT_EQ(console.cells[12][35].foreground, 14);  // the face field
    EXPECT_EQ(console.cells[12][35].background, 5);
    EXPECT_EQ(player(1).GAMBLER, "Queen");
    EXPECT_EQ(player(1).FACEID, 5);
    bool ok = false;
    // Back to 7, or the second pass would find 5 in the face prompt.
    store::change_face(player(1).CODENO, 7, ok);
  }
}

TEST_F(AliasEditorTest, OnlyAWholeFaceNumberFrom1To60IsTaken) {
  enrol(kPlayers);
  // The refusals differ: 0, 61 and -1 parse but are out of range, 5x leaves a character over, and
  // from_chars takes no plus sign or leading blank.
  const std::pair<std::string, std::int16_t> entries[] = {
      {"1", 1}, {"60", 60}, {"0", 7},  {"61", 7}, {"", 7},
      {"x", 7}, {"-1", 7},  {"5x", 7}, {"+5", 7}, {" 5", 7}};
  for (const auto& [typed, face] : entries) {
    bool ok = false;
    // Without this reset the 60 accepted earlier would still be filed when 0 is tried, and the
    // expected 7 would not be met.
    store::change_face(player(1).CODENO, 7, ok);
    ScreenConsole console(keys_of("ANNA BERG\r\r" + typed + "\r"));
    UPDATEBYNAME(console);
    EXPECT_EQ(player(1).FACEID, face) << '"' << typed << '"';
  }
}

// The sysop types the name as the drop file gives it; the game files it in
// upper case, with one blank between first and last name.
TEST_F(AliasEditorTest, SearchByNameFindsTheNameAsTheSignInFilesIt) {
  enrol(kPlayers);
  for (const char* typed : {"john smith", "John Smith", "  John   Smith "}) {
    ScreenConsole console(keys_of(std::string(typed) + "\rAce\r\r"));
    UPDATEBYNAME(console);
    EXPECT_EQ(player(3).GAMBLER, "Ace") << typed;
    bool ok = false;
    // Puts the old alias back, so that an Ace left by one spelling cannot pass for a match of the
    // next.
    store::change_alias(player(3).CODENO, "Lucky", ok);
  }
}

// A search that finds nobody says so before the run ends.
TEST_F(AliasEditorTest, NoMatchIsToldAndChangesNothing) {
  enrol(kPlayers);
  const std::pair<std::string, std::string> searches[] = {
      {"John Smyth\r", "No player is named John Smyth."},
      {"JohnSmith\r", "No player is named JohnSmith."},
      {"JOHN\x1b", "No player is named JOHN."},
      {"\r", "The name as the BBS gives it, e.g. John Smith.  Enter quits."},
  };
  for (const auto& [search, told] : searches) {
    ScreenConsole console(keys_of(search));
    UPDATEBYNAME(console);
    // The search prompt still standing shows that the alias prompt was never drawn.
    EXPECT_EQ(console.line(12).substr(14), "Enter Players name exactly as appears in the BBS");
    EXPECT_EQ(console.line(15).substr(14), told) << search;
    EXPECT_TRUE(console.keys.empty());
  }
  EXPECT_EQ(player(3).GAMBLER, "Lucky");
}

// With no master record the editor files one, whose count of 0 makes it report no match without
// reading any player.
TEST_F(AliasEditorTest, AFreshStoreGetsItsMasterRecordAndFindsNobody) {
  ScreenConsole console(keys_of("ANNA BERG\r"));
  UPDATEBYNAME(console);
  store::GAMEREC master;
  bool found = false;
  store::GETMASTREC(master, found);
  ASSERT_TRUE(found);
  EXPECT_EQ(store::master_count(master), 0);
  EXPECT_EQ(console.line(12).substr(14), "Enter Players name exactly as appears in the BBS");
  EXPECT_EQ(console.line(15).substr(14), "No player is named ANNA BERG.");
  EXPECT_EQ(console.cells[12][22].background, 1);  // the search field
}

}  // namespace
}  // namespace utility
