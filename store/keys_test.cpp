/*
 * Checks the key builders against written-out results, with player keys compared as decimal codes
 * because some lie above the ASCII range.
 */
#include "store/keys.h"

#include <gtest/gtest.h>

#include <string>


namespace store {
namespace {

std::string codes(const std::string& key) {
  std::string out;
  // Reading through unsigned char keeps 131 from printing as -125 where char is signed.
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
    // The old text shows that IN100 replaces the key instead of appending.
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

}  // namespace
}  // namespace store
