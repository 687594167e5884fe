/*
 * Checks the ten-best list in memory and the two bulletin files on disk. The list tests feed
 * entries through ORDERSCORE in order and compare places, faces and banks afterwards. The file
 * tests run MAKEBULLETINR in a temporary directory made afresh for each test and read back the
 * bytes, the directory listing and the console output.
 */
#include "screens/bulletin.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace screens {
namespace {

struct Entry {
  std::int16_t player;
  std::int32_t bank;
};

// The braces zero every array, so all places start open, with player 0.
struct Lists {
  TopPlayers players{};
  TopFaces faces{};
  TopBanks banks{};
};

// Each face is the player number plus 20, so a face that failed to move along with its player
// shows up as a mismatch.
Lists ordered(const std::vector<Entry>& entries) {
  Lists l;
  for (const Entry& e : entries) {
    ORDERSCORE(e.player, static_cast<std::int16_t>(e.player + 20), e.bank, l.players, l.faces,
               l.banks);
  }
  return l;
}

// Index 0 is not a place, so it is left out of the comparison.
std::vector<std::int16_t> places(const Lists& l) {
  return {l.players.begin() + 1, l.players.end()};
}

TEST(OrderScoreTest, KeepsTheTenBestBanksHighestFirst) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<std::int16_t> players;
  };
  // In the last case players 1 to 10 fill the list with banks 100 down to 10. Player 11 with 5
  // finds no place, and player 12 with 10 only ties the tenth, so he would go below it and is left
  // out too. Player 13 with 95 takes place 2, moves 90 to 20 down one and pushes player 1 out.
  const Case cases[] = {
      {"three players leave places 4 to 10 open",
       {{1, 100}, {2, 300}, {3, 200}},
       {2, 3, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"an equal bank goes below the ones already placed",
       {{1, 500}, {2, 700}, {3, 500}, {4, 700}},
       {2, 4, 1, 3, 0, 0, 0, 0, 0, 0}},
      {"banks of 0 and below still take open places",
       {{1, 0}, {2, -40}, {3, 0}},
       {1, 3, 2, 0, 0, 0, 0, 0, 0, 0}},
      {"a bank below the tenth is left out, a higher one pushes the tenth out",
       {{1, 10},
        {2, 20},
        {3, 30},
        {4, 40},
        {5, 50},
        {6, 60},
        {7, 70},
        {8, 80},
        {9, 90},
        {10, 100},
        {11, 5},
        {12, 10},
        {13, 95}},
       {10, 13, 9, 8, 7, 6, 5, 4, 3, 2}},
  };
  for (const Case& c : cases) {
    const Lists l = ordered(c.entries);
    EXPECT_EQ(places(l), c.players) << c.what;
    for (int k = 1; k <= 10; ++k) {
      // An open place must have kept its zeros; shifting the lists may not leave a face or bank
      // there.
      if (l.players[k] == 0) {
        EXPECT_EQ(l.faces[k], 0) << c.what << " place " << k;
        EXPECT_EQ(l.banks[k], 0) << c.what << " place " << k;
        continue;
      }
      EXPECT_EQ(l.faces[k], l.players[k] + 20) << c.what << " place " << k;
      // Finds the bank by player number, which works because no player is entered twice within a
      // case.
      for (const Entry& e : c.entries) {
        if (e.player == l.players[k]) {
          EXPECT_EQ(l.banks[k], e.bank) << c.what << " place " << k;
        }
      }
    }
  }
}

class BulletinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so it needs a writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "tolv-bulletin-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    // The trailing slash is needed because MAKEBULLETINR joins path and file name without adding
    // one.
    path_ = dir_.string() + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Binary mode keeps the CR LF pairs as written. A file that cannot be opened reads as an empty
  // string.
  std::string slurp(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Lists everything in the directory, so a temporary file left beside the bulletins would be
  // noticed. Directory order is unspecified, hence the sort.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(BulletinTest, BothFilesListTheTenPlacesWithPrintableAliases) {
  // Elements not given are zero or empty, so places 4 to 10 are open. Place 3 has a negative bank
  // and must still be listed.
  TopBanks banks{0, 12345, 900, -5};
  TopFaces faces{0, 3, 60, 1};
  TopAliases aliases{"", "High Roller", "Sneaky\x1b[2J\x07", "Broke"};
  MAKEBULLETINR(banks, faces, aliases, path_);
  EXPECT_EQ(files(), (std::vector<std::string>{"TOLVHIGH.ANS", "TOLVHIGH.TXT"}));

  const std::string text = slurp("TOLVHIGH.TXT");
  // The alias is padded to 30 and the bank right-aligned in 15: 19 blanks after the 11 letters
  // plus 9 before the 6 characters of the amount.
  EXPECT_NE(text.find("   1.    High Roller                            12,345\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("   2.    Sneaky?[2J?"), std::string::npos) << text;
  EXPECT_NE(text.find("   3.    Broke                                      -5\r\n"),
            std::string::npos);
  // The text file drops trailing blanks, so an open place ends right after its number.
  EXPECT_NE(text.find("   4.\r\n"), std::string::npos);
  EXPECT_NE(text.find("  10.\r\n"), std::string::npos);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);

  const std::string ansi = slurp("TOLVHIGH.ANS");
  EXPECT_NE(ansi.find("High Roller"), std::string::npos);
  EXPECT_NE(ansi.find("Sneaky?[2J?"), std::string::npos);
  for (char ch : ansi) EXPECT_NE(ch, '\x07');
  // Every ESC in the ANSI file starts one of the bulletin's own colours.
  for (std::size_t at = ansi.find('\x1b'); at != std::string::npos;
       at = ansi.find('\x1b', at + 1)) {
    // An ESC let through from the second alias would be followed by [2J and fail here.
    EXPECT_EQ(ansi.compare(at, 4, "\x1b[0;"), 0) << at;
  }
}

TEST_F(BulletinTest, ANewBulletinReplacesTheOldOneWhole) {
  TopAliases aliases{"", "First"};
  MAKEBULLETINR(TopBanks{0, 100}, TopFaces{}, aliases, path_);
  aliases[1] = "Second";
  MAKEBULLETINR(TopBanks{0, 200}, TopFaces{}, aliases, path_);
  EXPECT_EQ(files(), (std::vector<std::string>{"TOLVHIGH.ANS", "TOLVHIGH.TXT"}));
  EXPECT_EQ(slurp("TOLVHIGH.TXT").find("First"), std::string::npos);
  EXPECT_NE(slurp("TOLVHIGH.TXT").find("Second"), std::string::npos);
  // The bulletin must be readable by other users, since the program showing it may run under
  // another account.
  EXPECT_EQ(std::filesystem::status(dir_ / "TOLVHIGH.TXT").permissions() &
                std::filesystem::perms::others_read,
            std::filesystem::perms::others_read);
}

TEST_F(BulletinTest, AGamePathThatCannotBeWrittenGetsAConsoleLine) {
  ::testing::internal::CaptureStderr();
  // The directory does not exist, so both writes fail; the two console lines show that the first
  // failure does not stop the second file.
  MAKEBULLETINR(TopBanks{}, TopFaces{}, TopAliases{}, path_ + "missing/");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Could not write the high-score bulletin " + path_ +
                "missing/TOLVHIGH.ANS\n"
                "Could not write the high-score bulletin " +
                path_ + "missing/TOLVHIGH.TXT\n");
}

}  // namespace
}  // namespace screens
