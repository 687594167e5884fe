/*
 * Checks the bulletin HIGHSCORES writes by reading its text file back. Enrolling sets both the
 * count the scan runs to and the records it finds; the test then runs the step and compares the
 * ten rows. The step is called without a player number, so the place it returns is not looked at.
 */
#include "game/high_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "store/keys.h"
#include "store/master.h"
#include "store/players.h"
#include "store/store_fixture.h"

namespace game {
namespace {

class HighScoresTest : public store::testing::StoreTest {
 protected:
  // Issues player numbers 1..count; only those in `banks` get a record.
  static void enrol(std::int16_t count,
                    const std::vector<std::pair<std::int16_t, std::int32_t>>& banks) {
    store::GAMEREC master;
    store::ADDMASTREC(master);
    // HIGHSCORES scans only up to the master record's count, so the numbers are issued first; a
    // record filed past that count would not be listed.
    for (std::int16_t n = 1; n <= count; ++n) {
      std::int16_t number = 0;
      bool ok = false;
      store::UPMASTER(number, ok);
      ASSERT_TRUE(ok);
    }
    for (auto [number, bank] : banks) {
      store::PLAYERREC rec;
      store::INITPLAYER(rec);
      rec.NUMBER = number;
      store::IN100(number, rec.CODENO);
      rec.NAME = "CALLER " + std::to_string(number);
      rec.GAMBLER = "Gambler" + std::to_string(number);
      rec.MONEY = bank;
      bool ok = false;
      store::ADDPLAYER(rec, ok);
      ASSERT_TRUE(ok);
    }
  }

  // The plain bulletin's ten rows, each cut to its words ("1.", alias, bank).
  std::vector<std::string> rows() const {
    std::istringstream in(slurp(path("TOLVHIGH.TXT")));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string first, joined;
      words >> first;
      // A row starts with its place, a digit first and a dot last, such as "10."; other lines are
      // passed over. The length is tested first, so an empty line never reaches back() or
      // first[0].
      if (first.size() < 2 || first.back() != '.' || !std::isdigit(first[0])) continue;
      joined = first;
      // Joining the words with single spaces keeps the column padding out of the comparison.
      for (std::string w; words >> w;) joined += " " + w;
      out.push_back(joined);
    }
    return out;
  }
};

TEST_F(HighScoresTest, WithoutAMasterRecordNoBulletinIsWritten) {
  HIGHSCORES();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "TOLVHIGH.TXT"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "TOLVHIGH.ANS"));
}

TEST_F(HighScoresTest, ThreePlayersLeaveTheOtherPlacesOpenAndAMissingNumberIsSkipped) {
  enrol(4, {{1, 150}, {3, 900}, {4, 400}});  // number 2 has no record
  HIGHSCORES();
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"1. Gambler3 900", "2. Gambler4 400", "3. Gambler1 150", "4.",
                                      "5.", "6.", "7.", "8.", "9.", "10."}));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "TOLVHIGH.ANS"));
}

TEST_F(HighScoresTest, EqualBanksKeepTheLowerPlayerNumberFirstAndOnlyTenAreListed) {
  // Players 2 and 12 take the first two places with 500; then 1 and 3 to 9 fill the other eight
  // with 100, so 10 and 11 drop out.
  enrol(12, {{1, 100},
             {2, 500},
             {3, 100},
             {4, 100},
             {5, 100},
             {6, 100},
             {7, 100},
             {8, 100},
             {9, 100},
             {10, 100},
             {11, 100},
             {12, 500}});
  HIGHSCORES();
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "1. Gambler2 500", "2. Gambler12 500", "3. Gambler1 100", "4. Gambler3 100",
                        "5. Gambler4 100", "6. Gambler5 100", "7. Gambler6 100", "8. Gambler7 100",
                        "9. Gambler8 100", "10. Gambler9 100"}));
}

}  // namespace
}  // namespace game
