#include "game/table_limit.h"

#include <gtest/gtest.h>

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
    std::int16_t limit = 77;
    EXPECT_EQ(parse_table_limit(c.text, limit), c.taken != 0) << '"' << c.text << '"';
    EXPECT_EQ(limit, c.taken != 0 ? c.taken : 77) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace game
