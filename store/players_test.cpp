/*
 * Runs the player operations against a scratch store and reads each result back by key. Two
 * helpers carry most tests: one enrols a player and returns the record as the caller holds it, the
 * other fetches what the store holds now. Comparing the two shows which fields an operation wrote,
 * kept or refused. Operations take the two-character key, so a key has to be derived from the
 * number before a call. Refusals are checked through the ok flag and through what stays unchanged
 * in the files.
 */
#include "store/players.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "keyed/journal.h"
#include "store/keys.h"
#include "store/store_fixture.h"

namespace store {
namespace {

using PlayersTest = testing::StoreTest;

// The number is set twice, as NUMBER and as the key derived from it, since later lookups go by the
// key alone. The returned record is the caller's copy and goes stale once another call changes the
// stored one.
PLAYERREC enrolled(std::int16_t number, std::int32_t money = 100) {
  PLAYERREC rec;
  INITPLAYER(rec);
  rec.NUMBER = number;
  IN100(number, rec.CODENO);
  rec.NAME = "JOHN SMITH";
  rec.GAMBLER = "Lucky";
  rec.MONEY = money;
  bool ok = false;
  ADDPLAYER(rec, ok);
  EXPECT_TRUE(ok) << number;
  return rec;
}

// A missing player fails the expectation but still returns a record, because gtest's ASSERT macros
// cannot be used in a function that returns a value.
PLAYERREC stored(const KEY2& key) {
  PLAYERREC rec;
  bool found = false;
  FINDPLAYER(key, rec, found);
  EXPECT_TRUE(found);
  return rec;
}

TEST_F(PlayersTest, AFreshRecordHasBlankNamesAndZeroedRoundState) {
  PLAYERREC rec;
  // Fields are dirtied first, so that a pass shows INITPLAYER clearing them and not just the
  // defaults of a new record.
  rec.STATUS = rec.SPLIT = 3;
  rec.CARDS[4] = 9;
  rec.INSURANCE = 5;
  rec.MONEY = 123;
  INITPLAYER(rec);
  EXPECT_EQ(rec.CODENO, "  ");
  EXPECT_EQ(rec.NAME, std::string(30, ' '));
  EXPECT_EQ(rec.GAMBLER, std::string(30, ' '));
  EXPECT_EQ(rec.STATUS + rec.STATUS2 + rec.SPLIT + rec.FLAG1 + rec.FLAG2, 0);
  EXPECT_EQ(rec.CARDS, DATXBBB{});
  EXPECT_EQ(rec.INSURANCE + rec.STAMP + rec.TODAY + rec.FACEID, 0);
  EXPECT_EQ(rec.MONEY, 123);  // left for enrolment to set
}

TEST_F(PlayersTest, RecordsAreAddedFoundAndRewrittenByKey) {
  PLAYERREC rec = enrolled(1);
  enrolled(123);
  // SIZE is one more than the number of players: it is 1 with nobody enrolled, so two players make
  // 3.
  EXPECT_EQ(state.PLAYER.SIZE, 3);
  EXPECT_EQ(stored(rec.CODENO), rec);

  rec.MONEY = 777;
  rec.GAMBLER = "Not the node's to change";
  rec.FACEID = 9;
  bool ok = false;
  // The record goes in by reference and comes back changed: MONEY is written, while the stored
  // alias replaces the one set above.
  UPDATEPLAYER(rec, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(stored(rec.CODENO).MONEY, 777);
  EXPECT_EQ(stored(rec.CODENO).GAMBLER, "Lucky");  // the utility's, kept
  EXPECT_EQ(rec.GAMBLER, "Lucky");                 // and learnt by the node
  EXPECT_EQ(stored(rec.CODENO).FACEID, 0);

  // Number 55 was never enrolled. An update must refuse an unknown key and not add a record for
  // it.
  PLAYERREC stranger = rec;
  IN100(55, stranger.CODENO);
  UPDATEPLAYER(stranger, ok);
  EXPECT_FALSE(ok);

  PLAYERREC twin = rec;
  ADDPLAYER(twin, ok);
  EXPECT_FALSE(ok);  // the key is taken
  EXPECT_EQ(stored(rec.CODENO).MONEY, 777);
  expect_sound();  // and no record is left without a key
}

TEST_F(PlayersTest, AliasAndFaceChangesKeepWhatANodeWroteMeanwhile) {
  // The copy in searched keeps 100 while the store moves on to 250. The alias and face calls get
  // only the key, so they cannot write that old 100 back.
  PLAYERREC searched = enrolled(4, 100);
  PLAYERREC node_copy = searched;  // the player's own node settles a round
  node_copy.MONEY = 250;
  bool ok = false;
  UPDATEPLAYER(node_copy, ok);

  change_alias(searched.CODENO, "New alias that is longer than thirty", ok);
  EXPECT_TRUE(ok);
  change_face(searched.CODENO, 60, ok);
  EXPECT_TRUE(ok);
  PLAYERREC after = stored(searched.CODENO);
  // The alias is cut to 30 characters, and the last one kept here is the space after "than".
  EXPECT_EQ(after.GAMBLER, "New alias that is longer than ");
  EXPECT_EQ(after.FACEID, 60);
  EXPECT_EQ(after.MONEY, 250);

  KEY2 missing;
  IN100(5, missing);
  change_alias(missing, "Nobody", ok);
  EXPECT_FALSE(ok);
  change_face(missing, 1, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(state.PLAYER.SIZE, 2);
}

TEST_F(PlayersTest, NumbersOutsideTheKeySpaceAreRefusedAtEnrolment) {
  PLAYERREC rec;
  INITPLAYER(rec);
  // Starts true, so that the first refusal has to clear it.
  bool ok = true;
  for (std::int16_t number : {std::int16_t{22400}, std::int16_t{0}, std::int16_t{-32768}}) {
    rec.NUMBER = number;
    IN100(number, rec.CODENO);
    ::testing::internal::CaptureStderr();
    ADDPLAYER(rec, ok);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Player number " + std::to_string(number) +
                  " is outside the player keys (1 to 22399): not enrolled.\n");
    EXPECT_FALSE(ok);
  }
  EXPECT_EQ(state.PLAYER.SIZE, 1);
  const PLAYERREC last = enrolled(22399);
  // The first byte is 32 plus the hundreds, the second 32 plus the rest: 22399 gives 32 + 223 =
  // 255 and 32 + 99 = 131. The next number, 22400, would need 256 in the first byte, hence the
  // limit.
  EXPECT_EQ(last.CODENO, "\xFF\x83");
}

TEST_F(PlayersTest, TheEndOfAVisitCreditsItsMinutesAndEmptiesTheFirstHand) {
  PLAYERREC rec = enrolled(5);
  rec.CARDS[1] = 1;
  rec.CARDS2[1] = 2;
  rec.TOTALS[1] = 11;
  rec.TOTALS2[1] = 2;
  rec.TIMEON = 32760;
  bool ok = false;
  UPDATEPLAYER(rec, ok);

  std::int32_t minutes = 45;
  // Each minute is worth one unit of money: 100 + 45 = 145. TIMEON would reach 32760 + 45 = 32805
  // and stops at 32767. Both sets of totals are emptied, but the cards in CARDS2 stay.
  PLAYERENDRESET(rec.CODENO, minutes);
  PLAYERREC after = stored(rec.CODENO);
  EXPECT_EQ(after.MONEY, 145);
  EXPECT_EQ(after.TIMEON, 32767);  // the most 16 bits hold
  EXPECT_EQ(after.CARDS, DATXBBB{});
  EXPECT_EQ(after.TOTALS, DAT5BBB{});
  EXPECT_EQ(after.TOTALS2, DAT5BBB{});
  EXPECT_EQ(after.CARDS2[1], 2);

  // Zero or negative minutes neither credit nor debit the bank. The argument is passed by
  // reference and comes back as 0.
  for (std::int32_t m : {0, -20}) {
    minutes = m;
    PLAYERENDRESET(rec.CODENO, minutes);
    EXPECT_EQ(minutes, 0);
    EXPECT_EQ(stored(rec.CODENO).MONEY, 145);
  }

  // A bank at the most its field holds stays there.
  rec = stored(rec.CODENO);
  // 2147483600 + 60 is 13 more than a signed 32-bit field holds, so the sum has to be capped, not
  // wrapped to a negative bank.
  rec.MONEY = 2147483600;
  UPDATEPLAYER(rec, ok);
  minutes = 60;
  PLAYERENDRESET(rec.CODENO, minutes);
  EXPECT_EQ(stored(rec.CODENO).MONEY, 2147483647);
}

TEST_F(PlayersTest, TheFirstHandIsSetWithItsTotalsOrEmptied) {
  const PLAYERREC rec = enrolled(6);
  bool ok = false;
  PLAYERCARDUPDATE(rec.CODENO, 1, 13, ok);
  EXPECT_TRUE(ok);
  PLAYERREC after = stored(rec.CODENO);
  EXPECT_EQ(after.CARDS.items, (std::array<std::uint8_t, 10>{1, 13}));
  // Cards 1 and 13 total 21, stored in the first of the five totals.
  EXPECT_EQ(after.TOTALS.items, (std::array<std::uint8_t, 5>{21, 0, 0, 0, 0}));

  // The journal state serves as a marker for commits: it must differ after a reset that changes
  // the record and stay equal after one that does not.
  const std::uint64_t dealt = keyed::peek_journal_state(state.PLAYER.JOURNAL);
  PLAYERCARDRESET(rec.CODENO);
  after = stored(rec.CODENO);
  EXPECT_EQ(after.CARDS, DATXBBB{});
  EXPECT_EQ(after.TOTALS, DAT5BBB{});
  const std::uint64_t emptied = keyed::peek_journal_state(state.PLAYER.JOURNAL);
  EXPECT_NE(emptied, dealt);

  // Emptied again (a round nobody played): nothing changes, nothing is
  // committed, and the disk is not synced for it.
  PLAYERCARDRESET(rec.CODENO);
  EXPECT_EQ(keyed::peek_journal_state(state.PLAYER.JOURNAL), emptied);
}

TEST_F(PlayersTest, OperationsOnAMissingPlayerWriteNothing) {
  enrolled(7);
  // The two reset calls below report no result, so unchanged file size and contents are the
  // evidence that they wrote nothing.
  const auto size = std::filesystem::file_size(dir_ / "DATA/Player.dat");
  const std::string before = slurp(state.PLAYER.FILENM);
  KEY2 missing;
  IN100(8, missing);
  bool ok = true;
  PLAYERCARDUPDATE(missing, 1, 2, ok);
  EXPECT_FALSE(ok);
  PLAYERCARDRESET(missing);
  std::int32_t minutes = 10;
  PLAYERENDRESET(missing, minutes);
  // Starts at 5 to show that GETBANK sets 0 for a missing player and does not leave the caller's
  // value.
  std::int32_t bank = 5;
  GETBANK(missing, bank);
  EXPECT_EQ(bank, 0);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "DATA/Player.dat"), size);
  EXPECT_EQ(slurp(state.PLAYER.FILENM), before);
}

TEST_F(PlayersTest, TheBankIsReadAsStoredEvenWhenNegative) {
  const PLAYERREC rec = enrolled(9, -40);
  std::int32_t bank = 0;
  GETBANK(rec.CODENO, bank);
  EXPECT_EQ(bank, -40);
}

TEST(ZeroPlayerTest, AllFiveLocalHandsAreCleared) {
  // Works on local arrays only, so it needs no store fixture. The hands are filled with 7 first to
  // make the clearing visible.
  DATXBBB a, b, c, d, e;
  for (DATXBBB* h : {&a, &b, &c, &d, &e}) h->fill(7);
  ZEROPLAYERX(a, b, c, d, e);
  for (DATXBBB* h : {&a, &b, &c, &d, &e}) EXPECT_EQ(*h, DATXBBB{});
}

}  // namespace
}  // namespace store
