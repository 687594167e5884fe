/*
 * Tests the chat store at table 1: blank records, overwriting, the counter's wrap and seeding.
 * Records are made through SENDCHAT or WRITEFIRSTCHAT and read back with pair, which expects the
 * record to exist.
 */
#include "store/chat_store.h"

#include <gtest/gtest.h>

#include "store/store_fixture.h"

namespace store {
namespace {

using ChatStoreTest = testing::StoreTest;

CHATREC pair(std::uint8_t from, std::uint8_t to) {
  CHATREC rec;
  bool found = false;
  FINDCHATLOCK(rec, 1, from, to, found);
  EXPECT_TRUE(found);
  return rec;
}

TEST_F(ChatStoreTest, ABlankRecordHasTwentyOneBlanksPerLine) {
  CHATREC rec;
  INITCHAT(rec);
  EXPECT_EQ(rec.CODENO, "  ");
  EXPECT_TRUE(rec.DELETEOK);
  EXPECT_EQ(rec.FLAG1 + rec.FLAG2, 0);
  EXPECT_EQ(rec.LINE1, std::string(21, ' '));
  EXPECT_EQ(rec.LINE2, std::string(21, ' '));
}

TEST_F(ChatStoreTest, EachMessageOverwritesThePairAndRaisesItsCounter) {
  CHATREC rec;
  bool found = true;
  FINDCHATLOCK(rec, 1, 2, 4, found);
  EXPECT_FALSE(found);

  SENDCHAT(1, 2, 4, "hello there", "second line");
  rec = pair(2, 4);
  // Each key character is 32 plus its number: table 1 is 33 (!), sender 2 is 34 (the double
  // quote), receiver 4 is 36 ($).
  EXPECT_EQ(rec.CODENO, "!\"$");
  EXPECT_GE(rec.FLAG1, 1);
  EXPECT_LE(rec.FLAG1, 254);
  EXPECT_EQ(rec.LINE1, "hello there");
  const std::uint8_t first = rec.FLAG1;

  SENDCHAT(1, 2, 4, std::string(25, 'a'), "b");
  rec = pair(2, 4);
  // No wrap can occur here, since the first counter is at most 254.
  EXPECT_EQ(rec.FLAG1, first + 1);
  EXPECT_EQ(rec.LINE1, std::string(21, 'a'));
  EXPECT_EQ(rec.LINE2, "b");
  // The header record counts too, so 2 means that both messages went into one chat record.
  EXPECT_EQ(state.CHAT.SIZE, 2);
  expect_sound();
}

TEST_F(ChatStoreTest, TheCounterWrapsFrom255ToZero) {
  WRITEFIRSTCHAT();
  // Seeding leaves the counter at 1, so 254 messages bring it to 255.
  for (int i = 0; i < 254; ++i) SENDCHAT(1, 3, 1, "x", "y");
  EXPECT_EQ(pair(3, 1).FLAG1, 255);
  SENDCHAT(1, 3, 1, "x", "y");
  EXPECT_EQ(pair(3, 1).FLAG1, 0);
}

TEST_F(ChatStoreTest, SeedingKeepsAPairThatAlreadyHasARecord) {
  SENDCHAT(1, 1, 2, "kept", "kept");
  const CHATREC before = pair(1, 2);
  WRITEFIRSTCHAT();
  // Compares whole records, so the counter and RECNO must be unchanged as well as the text.
  EXPECT_EQ(pair(1, 2), before);
  EXPECT_EQ(pair(2, 1).LINE1, "Initialization Messag");
  expect_sound();
}

}  // namespace
}  // namespace store
