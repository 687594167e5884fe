/*
 * Checks index files from three sides: the bytes that reach the disk, the results and positions
 * that searches and walks leave behind, and the fatal end that damaged files or bad key lengths
 * must cause. Calls report through the global sf, so sf.OK has to be read before the next call.
 * FINDKEY and NEXTKEY share the position kept in the index, which is why a walk straight after a
 * search tests both. Fatal cases run in a child process: the test's own ix is untouched, but files
 * the child creates remain.
 */
#include "keyed/index_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "keyed/index_fixture.h"
#include "keyed/index_key.h"
#include "keyed/tree_check.h"

namespace keyed {
namespace {

using testing::Entry;
using IndexFileTest = testing::IndexTest;

// REQUIRES: offset + 4 <= bytes.size().
std::int32_t i32_at(const std::string& bytes, std::size_t offset) {
  return base::get_i32(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
}

TEST_F(IndexFileTest, OneCharacterPageImageAndTheRootReachTheDiskAtFlush) {
  make(1);
  ASSERT_TRUE(sf.OK);
  EXPECT_TRUE(add("A", 7));
  EXPECT_TRUE(add("B", 9));
  EXPECT_EQ(ix.RR, 1);

  std::string before = bytes();
  ASSERT_EQ(before.size(), 1025u);  // the header only: the page is still cached
  EXPECT_EQ(i32_at(before, 0), -1);
  // The root is already 1 in memory, but the header on disk still says 0 (empty) until the flush.
  EXPECT_EQ(i32_at(before, 8), 0);

  FLUSHINDEX(ix);
  std::string after = bytes();
  ASSERT_EQ(after.size(), 2u * 1025);
  EXPECT_EQ(i32_at(after, 0), -1);
  EXPECT_EQ(i32_at(after, 4), 0);
  EXPECT_EQ(i32_at(after, 8), 1);  // INT1 = root
  EXPECT_EQ(base::get_u16(reinterpret_cast<const unsigned char*>(after.data()) + 12), 1025);

  // With key length 1 a page takes 5 + 102 * 10 = 1025 bytes. The header fills record 0, so page 1
  // starts at byte 1025.
  const std::string page = after.substr(1025);
  EXPECT_EQ(page[0], 2);
  // Left child 0 marks a leaf. Item 1 follows at byte 5: data reference at 5, child at 9, key
  // length at 13, character at 14.
  EXPECT_EQ(i32_at(page, 1), 0);
  EXPECT_EQ(i32_at(page, 5), 7);
  EXPECT_EQ(i32_at(page, 9), 0);
  EXPECT_EQ(page.substr(13, 2), std::string("\x01"
                                            "A",
                                            2));
  // Item 2 at byte 5 + 1 * (1 + 9).
  EXPECT_EQ(i32_at(page, 15), 9);
  EXPECT_EQ(i32_at(page, 19), 0);
  EXPECT_EQ(page.substr(23, 2), std::string("\x01"
                                            "B",
                                            2));
  CLOSEINDEX(ix);
}

// With root 0 neither the descent nor the walk enters its loop, so the caller's reference stays 5.
TEST_F(IndexFileTest, EmptyIndexFindsNothingAndReadsNothing) {
  make(2);
  SFKEYSTR key = "AB";
  std::int32_t ref = 5;
  FINDKEY(ix, ref, key);
  EXPECT_FALSE(sf.OK);
  EXPECT_EQ(ref, 5);
  NEXTKEY(ix, ref, key);
  EXPECT_FALSE(sf.OK);
  CLOSEINDEX(ix);
}

struct Search {
  const char* sought;
  bool found;
  // -1 means FINDKEY left the caller's reference alone. With duplicates a missed search can still
  // change it and the key, since FINDKEY finishes with a NEXTKEY step.
  std::int32_t found_ref;
  const char* key_after;    // the caller's key after FINDKEY
  std::vector<Entry> next;  // what NEXTKEY returns after it, until OK = false
};

// Nothing may move the index's position between FINDKEY and the loop: the walk goes on from where
// the search stopped.
void expect_searches(INDEXFILE& ix, const std::vector<Search>& cases) {
  for (const Search& c : cases) {
    SCOPED_TRACE(c.sought);
    SFKEYSTR key = c.sought;
    std::int32_t ref = -1;
    FINDKEY(ix, ref, key);
    EXPECT_EQ(sf.OK, c.found);
    EXPECT_EQ(ref, c.found_ref);
    EXPECT_EQ(key, c.key_after);
    std::vector<Entry> next;
    for (NEXTKEY(ix, ref, key); sf.OK; NEXTKEY(ix, ref, key)) next.emplace_back(key, ref);
    EXPECT_EQ(next, c.next);
  }
}

// After the miss on C the position is item 1 (B), so the next step gives D. The miss on A has no
// item to its left, which resets the position to none, and the walk starts at the smallest key.
TEST_F(IndexFileTest, FindPositionsTheWalkWithoutDuplicates) {
  make(1);
  add("B", 2);
  add("D", 4);
  add("F", 6);
  expect_searches(ix, {
                          {"D", true, 4, "D", {{"F", 6}}},
                          {"C", false, -1, "C", {{"D", 4}, {"F", 6}}},
                          {"G", false, -1, "G", {}},
                          {"A", false, -1, "A", {{"B", 2}, {"D", 4}, {"F", 6}}},
                          {"F", true, 6, "F", {}},
                      });
  CLOSEINDEX(ix);
}

// The order is K/4, K/9, L/2. A search for K stops before K/4 and steps onto it. A search for J
// makes the same step, but the key it gets is not J, so it fails with K/4 already consumed and the
// walk resumes at K/9.
TEST_F(IndexFileTest, FindGivesTheSmallestReferenceOfADuplicatedKey) {
  make(1, DUPLICATES);
  add("K", 9);
  add("K", 4);
  add("L", 2);
  EXPECT_FALSE(add("K", 4));
  expect_searches(ix, {
                          {"K", true, 4, "K", {{"K", 9}, {"L", 2}}},
                          {"J", false, 4, "K", {{"K", 9}, {"L", 2}}},
                          {"L", true, 2, "L", {}},
                          // The search itself ran off the end, so the walk
                          // starts again at the smallest key.
                          {"M", false, -1, "M", {{"K", 4}, {"K", 9}, {"L", 2}}},
                      });
  CLOSEINDEX(ix);
}

TEST_F(IndexFileTest, FindAndWalkAcrossPagesOfATwoLevelTree) {
  make(2);
  for (int i = 1; i <= 300; ++i) add(testing::key_of(2 * i), i);
  // A nonzero left child shows that the root is an inner page; otherwise the steps between pages
  // would go untested.
  ASSERT_NE(page(ix.RR).BCKWPAGEREF, 0);
  // Covers both ends, the middle and the numbers around ORDER (51). The odd key below each entry
  // is absent, so the search must stop just before that entry even if the entry lies on a higher
  // page.
  for (int i : {1, 51, 52, 53, 150, 299, 300}) {
    SCOPED_TRACE(i);
    SFKEYSTR key = testing::key_of(2 * i);
    std::int32_t ref = 0;
    FINDKEY(ix, ref, key);
    EXPECT_TRUE(sf.OK);
    EXPECT_EQ(ref, i);
    key = testing::key_of(2 * i - 1);  // absent, just below
    FINDKEY(ix, ref, key);
    EXPECT_FALSE(sf.OK);
    NEXTKEY(ix, ref, key);
    EXPECT_TRUE(sf.OK);
    EXPECT_EQ(key, testing::key_of(2 * i));
    NEXTKEY(ix, ref, key);
    EXPECT_EQ(sf.OK, i < 300);
  }
  EXPECT_EQ(walk().size(), 300u);
  CLOSEINDEX(ix);
}

TEST_F(IndexFileTest, KeysAreClippedToTheIndexKeyLength) {
  make(2);
  SFKEYSTR key = "ABC";
  std::int32_t ref = 3;
  ADDKEY(ix, ref, key);
  EXPECT_EQ(key, "AB");
  // Clipped to AB, this matches the entry that was added as ABC.
  key = "ABX";
  FINDKEY(ix, ref, key);
  EXPECT_TRUE(sf.OK);
  EXPECT_EQ(key, "AB");
  EXPECT_EQ(ref, 3);
  key = "A";  // shorter keys stay shorter, and sort before their extensions
  EXPECT_TRUE(add(key, 4));
  EXPECT_EQ(walk(), (std::vector<Entry>{{"A", 4}, {"AB", 3}}));
  CLOSEINDEX(ix);
}

TEST(KeyOrderTest, BytesUnsignedPrefixFirstThenReferencesWithDuplicates) {
  struct Case {
    SFKEYSTR a, b;
    std::int32_t ra, rb;
    bool dups;
    int order;
  };
  // As signed bytes \x80 would sort before z. In the last case, subtracting the references would
  // overflow: the 32-bit difference wraps to 1, the wrong sign, so they must be compared.
  const Case cases[] = {
      {"A", "B", 0, 0, false, -1},
      {"B", "A", 0, 0, false, 1},
      {"A", "AB", 0, 0, false, -1},
      {"", "A", 0, 0, false, -1},
      {"\x80", "z", 0, 0, false, 1},
      {"K", "K", 9, 4, false, 0},
      {"K", "K", 9, 4, true, 1},
      {"K", "K", 4, 9, true, -1},
      {"K", "K", 4, 4, true, 0},
      {"K", "L", 9, 4, true, -1},
      {"K", "K", -2147483647 - 1, 2147483647, true, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KEYORDER(to_sfkey(c.a), to_sfkey(c.b), c.ra, c.rb, c.dups), c.order)
        << c.a << " " << c.ra << " / " << c.b << " " << c.rb;
  }
}

// OPENINDEX returns before it reads a header, and the absent report file shows that the fatal path
// was not taken.
TEST_F(IndexFileTest, MissingIndexIsAnOrdinaryFailure) {
  OPENINDEX(ix, path("absent.ix"), 2, NODUPLICATES);
  EXPECT_FALSE(sf.OK);
  EXPECT_EQ(sf.SFSTATUS, 2);
  EXPECT_FALSE(std::filesystem::exists("SEFARO.ERR"));
}

TEST_F(IndexFileTest, ReopenedIndexKeepsItsEntries) {
  make(3);
  // 7 and 500 share no factor, so i * 7 % 500 gives each number from 0 to 499 once, out of order:
  // 0, 7, ... 497, 4. The added x fills the key length of 3.
  for (int i = 0; i < 500; ++i) add(testing::key_of(i * 7 % 500) + "x", i);
  std::vector<Entry> before = walk();
  reopen();
  ASSERT_TRUE(sf.OK);
  EXPECT_EQ(walk(), before);
  EXPECT_TRUE(check_tree(ix).empty());
  CLOSEINDEX(ix);
}

TEST_F(IndexFileTest, RefreshSeesAnotherWritersRootAndPages) {
  make(1);
  add("M", 1);
  FLUSHINDEX(ix);
  INDEXFILE other;
  OPENINDEX(other, file(), 1, NODUPLICATES);
  SFKEYSTR key = "M";
  std::int32_t ref = 0;
  FINDKEY(other, ref, key);  // caches the old root page
  ASSERT_TRUE(sf.OK);

  // M is character 77, so the index ends with 150 distinct keys, more than the 102 one page holds.
  for (int c = 0; c < 150; ++c)
    add(std::string(1, static_cast<char>(c)), c + 10);  // splits the root
  FLUSHINDEX(ix);
  refresh_index(other);
  EXPECT_EQ(other.RR, ix.RR);
  // 0x95 is 149, the last key added, with reference 159. It did not exist when `other` cached its
  // root page.
  key = std::string(1, '\x95');
  FINDKEY(other, ref, key);
  EXPECT_TRUE(sf.OK);
  EXPECT_EQ(ref, 0x95 + 10);
  CLOSEINDEX(other);
  CLOSEINDEX(ix);
}

// Each case builds an index file, damages it, and runs an operation that
// must end through the fatal path with the status shown, never touching
// memory outside its pages.
struct DamageCase {
  const char* name;
  std::function<void(testing::IndexTest&)> damage;
  // Runs in the child process, straight after OPENINDEX.
  std::function<void(INDEXFILE&)> run;
  const char* status;
};

// A sorts before the B in these files, so the search does not stop at a match on the way but keeps
// to the leftmost children.
void find_a(INDEXFILE& ix) {
  SFKEYSTR key = "A";
  std::int32_t ref = 0;
  FINDKEY(ix, ref, key);
}
// OPENINDEX leaves no position, so this starts at the smallest key.
void walk_all(INDEXFILE& ix) {
  SFKEYSTR key;
  std::int32_t ref = 0;
  do NEXTKEY(ix, ref, key);
  while (sf.OK);
}
void add_a(INDEXFILE& ix) {
  SFKEYSTR key = "A";
  std::int32_t ref = 1;
  ADDKEY(ix, ref, key);
}
void delete_b(INDEXFILE& ix) {
  SFKEYSTR key = "B";
  std::int32_t ref = 0;
  DELETEKEY(ix, ref, key);
}

// A chain of single-item pages 1 -> 2 -> 3 -> 4, one level too many.
void four_levels(testing::IndexTest& t) {
  t.write_header(1, -1, 0, 1);
  // Both children of page n are n + 1, so any key leads down the chain. Reaching page 4 takes a
  // fourth step when PP already equals MAXHEIGHT (3).
  for (int n = 1; n <= 3; ++n) t.write_page(1, n, testing::page_of({"B"}, {n + 1, n + 1}));
  t.write_page(1, 4, testing::page_of({"B"}));
}

TEST_F(IndexFileTest, DamagedIndexEndsTheProgramWithoutStrayAccess) {
  const std::vector<DamageCase> cases = {
      {"root outside the file", [](auto& t) { t.write_header(1, -1, 0, 9); }, find_a, "1006"},
      {"negative root", [](auto& t) { t.write_header(1, -1, 0, -3); }, walk_all, "1006"},
      {"more than 102 items",
       [](auto& t) {
         SFPAGE p = testing::page_of({"B"});
         p.ITEMSONPAGE = 103;
         t.write_page(1, 1, p);
       },
       find_a, "1006"},
      {"no items", [](auto& t) { t.write_page(1, 1, testing::page_of({})); }, add_a, "1006"},
      {"key longer than the key length",
       [](auto& t) {
         // Byte 13 of page 1 is the length of item 1's key; it becomes 2 in an index whose keys
         // have at most 1 character.
         t.write_at(1025 + 13, {2, 'B', 'C'});
       },
       find_a, "1006"},
      {"child outside the file",
       [](auto& t) {
         // The file holds only the header and page 1.
         t.write_page(1, 1, testing::page_of({"B"}, {77, 78}));
       },
       walk_all, "1006"},
      {"leaf and inner page at once",
       [](auto& t) {
         // Item 2 has a child while the left child and item 1's child are 0.
         t.write_page(1, 1, testing::page_of({"B", "C"}, {0, 0, 1}));
       },
       find_a, "1006"},
      {"page its own child",
       [](auto& t) {
         // The descent from page 1 leads back to page 1 and never meets child 0, so only a check
         // can end it.
         t.write_page(1, 1, testing::page_of({"B"}, {1, 1}));
       },
       find_a, "1006"},
      {"four levels, search", [](auto& t) { four_levels(t); }, find_a, "1006"},
      {"four levels, walk", [](auto& t) { four_levels(t); }, walk_all, "1006"},
      {"four levels, insertion", [](auto& t) { four_levels(t); }, add_a, "1006"},
      {"four levels, deletion", [](auto& t) { four_levels(t); }, delete_b, "1006"},
      {"underfull child merged",
       [](auto& t) {
         // Root with two leaves of one item each: deleting one asks for a
         // repair that only a sound tree allows.
         t.write_header(1, -1, 0, 1);
         t.write_page(1, 1, testing::page_of({"C"}, {2, 3}));
         t.write_page(1, 2, testing::page_of({"B"}));
         t.write_page(1, 3, testing::page_of({"D"}));
       },
       delete_b, "1006"},
      {"free chain at the header", [](auto& t) { t.write_header(1, 0, 1, 0); }, add_a, "1006"},
      {"root page cut short", [](auto& t) { std::filesystem::resize_file(t.file(), 1025 + 500); },
       find_a, "1006"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    make(1);
    add("B", 1);
    // Closing puts the sound page and header on disk, where the damage can overwrite parts of
    // them.
    CLOSEINDEX(ix);
    c.damage(*this);
    expect_fatal(
        [&] {
          // Opening is part of the operation, so a fatal end here counts as well as one in run.
          OPENINDEX(ix, file(), 1, NODUPLICATES);
          c.run(ix);
        },
        c.status);
    std::filesystem::remove(file());
  }
}

TEST_F(IndexFileTest, KeyLengthFaultsEndTheProgram) {
  make(2);
  CLOSEINDEX(ix);
  // Key length 1 gives pages of 1025 bytes, but the header records 5 + 102 * 11 = 1127.
  expect_fatal([&] { OPENINDEX(ix, file(), 1, NODUPLICATES); }, "1004");
  // The page length differs here too, but the key length is checked before the header is read, so
  // 1002 wins over 1004.
  expect_fatal([&] { OPENINDEX(ix, file(), 4, NODUPLICATES); }, "1002");
  expect_fatal([&] { MAKEINDEX(ix, path("new.ix"), 4, NODUPLICATES); }, "1002");
  // MAKEINDEX opens the file before its key length check takes effect, so the refused index still
  // leaves a file.
  EXPECT_TRUE(std::filesystem::exists(path("new.ix")));
  // The key length is valid here, so the status of the failed open is not overwritten by 1002.
  expect_fatal([&] { MAKEINDEX(ix, path("no/such/dir.ix"), 1, NODUPLICATES); }, "2");
}

}  // namespace
}  // namespace keyed
