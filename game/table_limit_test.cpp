/*
 * Tests the limit parser on plain strings, then the whole entry with scripted keystrokes and a
 * real master record. The second part reads the record back from the store after each entry, so
 * that the caller's variable and the stored value are checked separately.
 */
#include "game/table_limit.h"

#include <gtest/gtest.h>

#include "screens/ansi/ansi_screen_test_support.h"
#include "store/master.h"
#include "store/store_fixture.h"

namespace game {
namespace {

TEST(TableLimitTest, OnlyWholeNumbersFrom101To10000AreTaken) {
  struct Case {
    const char* text;
    int taken;  // 0 = refused
  } cases[] = {
      {"100", 0}, {"10001", 0}, {"101", 101}, {"10000", 10000}, {"5000", 5000},
      {"5000x", 0}, {"", 0}, {"x", 0}, {"-500", 0}, {" 500", 0}, {"99999", 0},
      {"00500", 500},
  };
  for (const Case& c : cases) {
    // 77 lies outside the accepted range, so a refused text that still wrote to limit would show
    // up below.
    std::int16_t limit = 77;
    EXPECT_EQ(parse_table_limit(c.text, limit), c.taken != 0) << '"' << c.text << '"';
    EXPECT_EQ(limit, c.taken != 0 ? c.taken : 77) << '"' << c.text << '"';
  }
}

class ChangeLimitsTest : public store::testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    store::GAMEREC master;
    store::ADDMASTREC(master);
  }
  static std::int16_t stored_limit(int table) {
    store::GAMEREC master;
    bool found = false;
    store::GETMASTREC(master, found);
    // -1 is no acceptable limit, so a missing record cannot pass for a stored one.
    return found ? store::master_limit(master, table) : -1;
  }
};

TEST_F(ChangeLimitsTest, ATakenLimitLandsInTheMasterRecordARefusedOneNowhere) {
  std::int16_t limit = 100;
  screens::test::start_visit(door::kGraphicsAnsi, "5000x\r");
  CHANGELIMITS(1, limit);
  EXPECT_EQ(limit, 100);
  EXPECT_EQ(stored_limit(1), 100);

  // A new visit supplies fresh input; table 2 is used so that table 1, still at 100, shows that
  // the change stays with its own table.
  screens::test::start_visit(door::kGraphicsAnsi, "2500\r");
  CHANGELIMITS(2, limit);
  EXPECT_EQ(limit, 2500);
  EXPECT_EQ(stored_limit(2), 2500);
  EXPECT_EQ(stored_limit(1), 100);
  expect_sound();
}

}  // namespace
}  // namespace game
