#include "store/keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "store/stamps.h"

namespace store {
namespace {

std::string codes(const std::string& key) {
  std::string out;
  for (unsigned char c : key) out += std::to_string(c) + " ";
  return out;
}

TEST(KeysTest, PlayerKeysAreQuotientAndRemainderPlusThirtyTwo) {
  struct Case {
    std::int16_t n;
    const char* codes;
  } cases[] = {
      {1, "32 33 "}, {99, "32 131 "}, {100, "33 32 "}, {123, "33 55 "},
      {0, "32 32 "}, {22399, "255 131 "}, {20, "32 52 "},
  };
  for (const Case& c : cases) {
    std::string key = "old";
    IN100(c.n, key);
    EXPECT_EQ(codes(key), c.codes) << "player " << c.n;
  }
}

TEST(KeysTest, TableAndChatKeysAreNumbersPlusThirtyTwo) {
  EXPECT_EQ(table_key(1), "!");
  EXPECT_EQ(table_key(0), MASTERKEY);
  EXPECT_EQ(chat_key(1, 2, 4), "!\"$");
  EXPECT_EQ(chat_key(1, 5, 1), "!%!");
}

// The clock is read once per process, so each setting runs in a child.
void expect_stamps(const char* origin, std::int32_t date, std::int32_t time) {
  EXPECT_EXIT(
      {
        const std::string setting = "0.000001," + std::string(origin) + "," +
                                    std::to_string(static_cast<long long>(std::time(nullptr)));
        setenv("TOLV_CLOCK", setting.c_str(), 1);
        std::exit(DATESTAMP2() == date && TIMESTAMP2() == time ? 0 : 1);
      },
      testing::ExitedWithCode(0), "")
      << origin;
}

TEST(StampsTest, DateIsYYYYMMDDAndTimeIsSecondsSinceMidnight) {
  expect_stamps("20240229130509", 20240229, 13 * 3600 + 5 * 60 + 9);
  expect_stamps("20231231235959", 20231231, 86399);
  expect_stamps("20240101000000", 20240101, 0);
}

}  // namespace
}  // namespace store
