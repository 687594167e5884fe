/*
 * Checks sums inside the range, exactly at its end and beyond it, for 32-bit and 16-bit fields.
 */
#include "base/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace base {
namespace {

TEST(SaturatingAddTest, SumsStopAtTheFieldsEnds) {
  struct Case {
    std::int32_t field;
    std::int64_t amount;
    std::int32_t sum;
  };
  // 2147483600 + 47 just reaches the maximum, while + 100 is cut back to it.
  const Case cases[] = {
      {100, 25, 125},
      {2147483600, 47, 2147483647},
      {2147483600, 100, 2147483647},
      {2147483647, 2147483647, 2147483647},
      {-2147483600, -100, -2147483647 - 1},
      {-250, 100, -150},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturating_add(c.field, c.amount), c.sum) << c.field << " + " << c.amount;
  }
  // 32760 + 45 would be 32805, past the 16-bit maximum.
  EXPECT_EQ(saturating_add(std::int16_t{32760}, 45), 32767);
  EXPECT_EQ(saturating_add(std::int16_t{-32760}, -45), -32768);
  EXPECT_EQ(saturating_add(std::int16_t{10}, 5), 15);
}

}  // namespace
}  // namespace base
