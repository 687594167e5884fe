#include <gtest/gtest.h>

#include <vector>

#include "keyed/index_file.h"
#include "keyed/index_fixture.h"
#include "keyed/tree_check.h"

namespace keyed {
namespace {

using testing::Entry;
using testing::key_of;

class BtreeEditTest : public testing::IndexTest {
 protected:
  // Adds key_of(n) with data reference n for each n.
  void add_numbers(const std::vector<int>& numbers) {
    for (int n : numbers) ASSERT_TRUE(add(key_of(n), n)) << n;
  }

  std::vector<SFKEYSTR> keys_in_order() {
    std::vector<SFKEYSTR> keys;
    for (const Entry& e : walk()) keys.push_back(e.first);
    return keys;
  }

  // Root page 3 with one item over leaves 1 and 2, the left one holding the
  // `left` smallest keys.
  void expect_two_leaves(std::size_t left) {
    const std::vector<SFKEYSTR> all = keys_in_order();
    ASSERT_GT(all.size(), left);
    EXPECT_EQ(ix.RR, 3);
    const SFPAGE root = page(3);
    EXPECT_EQ(root.ITEMSONPAGE, 1);
    EXPECT_EQ(root.BCKWPAGEREF, 1);
    EXPECT_EQ(root.ITEMARRAY[1].PAGEREF, 2);
    EXPECT_EQ(keys_on(1), std::vector<SFKEYSTR>(all.begin(), all.begin() + left));
    EXPECT_EQ(keys_on(3), std::vector<SFKEYSTR>{all[left]});
    EXPECT_EQ(keys_on(2), std::vector<SFKEYSTR>(all.begin() + left + 1, all.end()));
    expect_sound();
  }

  // The tree checker finds nothing, and every entry still carries the data
  // reference it was added with.
  void expect_sound() {
    EXPECT_EQ(check_tree(ix), std::vector<std::string>{});
    for (const Entry& e : walk()) {
      EXPECT_EQ(e.second, static_cast<unsigned char>(e.first[0]) * 256 +
                              static_cast<unsigned char>(e.first[1]));
    }
  }

  std::vector<std::int32_t> free_chain() {
    std::vector<std::int32_t> chain;
    std::vector<unsigned char> record(ix.DATAF.F.reclen);
    for (std::int32_t n = ix.DATAF.FIRSTFREE; n != -1 && chain.size() < 10;) {
      chain.push_back(n);
      GETREC(ix.DATAF, n, record.data());
      n = base::get_i32(record.data());
    }
    return chain;
  }

  // Keys 10, 20, ..., 1030 added in ascending order: leaf 1 holds 10..510,
  // root 3 holds 520, leaf 2 holds 530..1030.
  void three_page_tree() {
    make(2);
    for (int i = 1; i <= 103; ++i) add_numbers({10 * i});
  }
};

TEST_F(BtreeEditTest, FirstKeyMakesPageOneTheRoot) {
  make(2);
  add_numbers({5});
  EXPECT_EQ(ix.RR, 1);
  EXPECT_EQ(ix.DATAF.NUMREC, 2);
  FLUSHINDEX(ix);
  EXPECT_EQ(ix.DATAF.INT1, 1);
  CLOSEINDEX(ix);
}

// Keys 2, 4, ..., 204 fill root page 1; the odd 103rd key lands at the
// given rank among all 103, so the split meets it left of, at and right of
// the middle.
TEST_F(BtreeEditTest, TheHundredAndThirdKeySplitsTheRootIntoThreePages) {
  for (int rank : {1, 30, 50, 51, 52, 53, 80, 102, 103}) {
    SCOPED_TRACE(rank);
    make(2);
    for (int i = 1; i <= 102; ++i) add_numbers({2 * i});
    ASSERT_EQ(ix.RR, 1);
    ASSERT_EQ(page(1).ITEMSONPAGE, 102);
    add_numbers({2 * rank - 1});
    expect_two_leaves(51);
    EXPECT_EQ(ix.DATAF.FIRSTFREE, -1);
    CLOSEINDEX(ix);
  }
}

// From the three-page tree, any deletion leaves leaf 1 with 50 items: it
// merges with leaf 2 into page 1, the emptied root gives way to it, and the
// free chain runs 3 -> 2.
TEST_F(BtreeEditTest, MergingTheLastTwoLeavesCollapsesTheRoot) {
  for (int deleted : {10, 510, 520, 530, 1030}) {
    SCOPED_TRACE(deleted);
    three_page_tree();
    std::int32_t ref = 0;
    SFKEYSTR key = key_of(deleted);
    DELETEKEY(ix, ref, key);
    EXPECT_TRUE(sf.OK);
    EXPECT_EQ(ref, deleted);
    EXPECT_EQ(ix.RR, 1);
    EXPECT_EQ(page(1).ITEMSONPAGE, 102);
    EXPECT_EQ(page(1).BCKWPAGEREF, 0);
    EXPECT_EQ(free_chain(), (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(ix.DATAF.NUMBERFREE, 2);
    EXPECT_EQ(keys_in_order().size(), 102u);
    expect_sound();
    CLOSEINDEX(ix);
  }
}

TEST_F(BtreeEditTest, FreedPagesAreReusedBeforeTheFileGrows) {
  three_page_tree();
  ASSERT_TRUE(remove(key_of(10)));
  add_numbers({1});     // page 1 splits again
  EXPECT_EQ(ix.RR, 2);  // the split took page 3, the new root page 2
  EXPECT_EQ(page(2).BCKWPAGEREF, 1);
  EXPECT_EQ(page(2).ITEMARRAY[1].PAGEREF, 3);
  EXPECT_EQ(ix.DATAF.FIRSTFREE, -1);
  EXPECT_EQ(ix.DATAF.NUMREC, 4);
  expect_sound();
  CLOSEINDEX(ix);
}

struct RebalanceCase {
  const char* name;
  int extra_left;   // keys added to leaf 1 (above 51)
  int extra_right;  // keys added to leaf 2
  int deleted;
  std::size_t left_after;
};

TEST_F(BtreeEditTest, UnderfullLeafBorrowsFromItsNeighbour) {
  const RebalanceCase cases[] = {
      {"leaf of 52 only shifts", 1, 0, 10, 51},
      {"right neighbour of 60 lends 4 and the separator moves", 0, 9, 10, 55},
      {"right neighbour of 52 lends its first key", 0, 1, 10, 51},
      {"left neighbour of 60 is used by the last leaf", 9, 0, 1030, 55},
      {"left neighbour of 52 lends its last key", 1, 0, 1030, 51},
      {"inner key replaced by its predecessor", 5, 0, 520, 55},
  };
  for (const RebalanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    three_page_tree();
    for (int i = 1; i <= c.extra_left; ++i) add_numbers({10 * i + 5});
    for (int i = 1; i <= c.extra_right; ++i) add_numbers({10 * (52 + i) + 5});
    ASSERT_TRUE(remove(key_of(c.deleted)));
    expect_two_leaves(c.left_after);
    CLOSEINDEX(ix);
  }
}

TEST_F(BtreeEditTest, InnerKeyTakesTheLargestKeyOfItsLeftSubtree) {
  three_page_tree();
  add_numbers({15, 25, 35});
  std::int32_t ref = 0;
  SFKEYSTR key = key_of(520);
  DELETEKEY(ix, ref, key);
  EXPECT_EQ(ref, 520);
  const SFPAGE root = page(3);
  const SFITEM& separator = root.ITEMARRAY[1];
  EXPECT_EQ(separator.DATAREF, 510);
  EXPECT_EQ(separator.PAGEREF, 2);
  EXPECT_EQ(page(1).ITEMSONPAGE, 53);
  CLOSEINDEX(ix);
}

TEST_F(BtreeEditTest, DeletingTheLastKeyFreesTheRoot) {
  make(1);
  ASSERT_TRUE(add("Q", 5));
  std::int32_t ref = 0;
  SFKEYSTR key = "Q";
  DELETEKEY(ix, ref, key);
  EXPECT_TRUE(sf.OK);
  EXPECT_EQ(ref, 5);
  EXPECT_EQ(ix.RR, 0);
  EXPECT_EQ(ix.DATAF.FIRSTFREE, 1);
  FINDKEY(ix, ref, key);
  EXPECT_FALSE(sf.OK);
  FLUSHINDEX(ix);
  EXPECT_EQ(testing::IndexTest::bytes().substr(8, 4), std::string(4, '\0'));
  EXPECT_TRUE(add("R", 6));
  EXPECT_EQ(ix.RR, 1);
  EXPECT_EQ(ix.DATAF.NUMREC, 2);
  CLOSEINDEX(ix);
}

TEST_F(BtreeEditTest, PresentOrAbsentKeysChangeNothing) {
  make(1);
  add("A", 1);
  add("B", 2);
  FLUSHINDEX(ix);
  const std::string before = bytes();

  EXPECT_FALSE(add("B", 99));
  ASSERT_NE(cached_page(ix, 1), nullptr);
  EXPECT_FALSE(cached_page(ix, 1)->UPDATED);
  std::int32_t ref = 77;
  SFKEYSTR key = "Z";
  DELETEKEY(ix, ref, key);
  EXPECT_FALSE(sf.OK);
  EXPECT_EQ(ref, 77);
  EXPECT_FALSE(cached_page(ix, 1)->UPDATED);
  FLUSHINDEX(ix);
  EXPECT_EQ(bytes(), before);
  CLOSEINDEX(ix);
}

TEST_F(BtreeEditTest, DuplicatesAreOrderedAndRemovedByDataReference) {
  make(1, DUPLICATES);
  EXPECT_TRUE(add("K", 9));
  EXPECT_TRUE(add("K", 4));
  EXPECT_TRUE(add("K", 6));
  EXPECT_FALSE(add("K", 4));
  EXPECT_EQ(walk(), (std::vector<Entry>{{"K", 4}, {"K", 6}, {"K", 9}}));

  std::int32_t ref = 5;
  SFKEYSTR key = "K";
  DELETEKEY(ix, ref, key);
  EXPECT_FALSE(sf.OK);
  ref = 6;
  DELETEKEY(ix, ref, key);
  EXPECT_TRUE(sf.OK);
  EXPECT_EQ(ref, 6);
  EXPECT_EQ(walk(), (std::vector<Entry>{{"K", 4}, {"K", 9}}));
  CLOSEINDEX(ix);
}

// Keys 10..1550 in ascending order make three leaves of 51 (pages 1, 2, 4)
// under root page 3. The middle leaf repairs itself from its right
// neighbour even though the left one holds more.
TEST_F(BtreeEditTest, RightNeighbourIsPreferredToARicherLeftOne) {
  make(2);
  for (int i = 1; i <= 155; ++i) add_numbers({10 * i});
  ASSERT_EQ(ix.RR, 3);
  ASSERT_EQ(page(3).ITEMSONPAGE, 2);
  for (int i = 1; i <= 9; ++i) add_numbers({10 * i + 5});
  add_numbers({1545});
  ASSERT_EQ(page(1).ITEMSONPAGE, 60);
  ASSERT_EQ(page(4).ITEMSONPAGE, 52);
  ASSERT_TRUE(remove(key_of(530)));
  EXPECT_EQ(page(1).ITEMSONPAGE, 60);
  EXPECT_EQ(page(2).ITEMSONPAGE, 51);
  EXPECT_EQ(page(4).ITEMSONPAGE, 51);
  EXPECT_EQ(keys_on(3)[1], key_of(1050));
  expect_sound();
  CLOSEINDEX(ix);
}

// Ascending keys leave every leaf at 51 items. Once the tree has three
// levels, the root's key has a predecessor in a minimal leaf at the end of
// a minimal middle page: its deletion merges leaves, then middle pages, and
// the tree is two levels high again.
TEST_F(BtreeEditTest, DeletingTheRootKeyOfAThreeLevelTreeRepairsEveryLevel) {
  make(2);
  auto height = [&] {
    int levels = 0;
    for (std::int32_t p = ix.RR; p != 0; p = page(p).BCKWPAGEREF) ++levels;
    return levels;
  };
  int n = 0;
  while (height() < 3) add_numbers({++n});
  const SFPAGE root = page(ix.RR);
  ASSERT_EQ(root.ITEMSONPAGE, 1);
  const std::int32_t root_key = root.ITEMARRAY[1].DATAREF;
  std::int32_t ref = 0;
  SFKEYSTR key = key_of(root_key);
  DELETEKEY(ix, ref, key);
  EXPECT_TRUE(sf.OK);
  EXPECT_EQ(ref, root_key);
  EXPECT_EQ(height(), 2);
  expect_sound();
  const std::vector<Entry> entries = walk();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(n - 1));
  EXPECT_EQ(entries[static_cast<std::size_t>(root_key) - 2].second, root_key - 1);
  EXPECT_EQ(entries[static_cast<std::size_t>(root_key) - 1].second, root_key + 1);
  CLOSEINDEX(ix);
}

INDEXFILE* open_index = nullptr;
void close_open_index() { CLOSEINDEX(*open_index); }

// A hand-made tree of three levels whose leftmost path is full below a root
// of `root_items`: a new smallest key splits the leaf and the middle page,
// and the root too when it is full.
void write_three_levels(testing::IndexTest& t, int root_items) {
  std::vector<SFKEYSTR> root, middle, leaf;
  for (int i = 0; i < PAGESIZE; ++i) {
    if (i < root_items) root.push_back("C" + key_of(i));
    middle.push_back("B" + key_of(i));
    leaf.push_back("A" + key_of(i));
  }
  t.write_header(3, -1, 0, 1);
  t.write_page(3, 1, testing::page_of(root, std::vector<std::int32_t>(root.size() + 1, 2)));
  t.write_page(3, 2, testing::page_of(middle, std::vector<std::int32_t>(PAGESIZE + 1, 3)));
  t.write_page(3, 3, testing::page_of(leaf));
}

TEST_F(BtreeEditTest, FourthLevelIsRefusedBeforeAnyPageChanges) {
  write_three_levels(*this, PAGESIZE);
  const std::string before = bytes();
  expect_fatal(
      [&] {
        OPENINDEX(ix, file(), 3, NODUPLICATES);
        open_index = &ix;
        sf.SFERRORPROC =
            close_open_index;  // writes back what changed, as the store's clean-up does
        add("!", 1);
      },
      "1007");
  EXPECT_EQ(bytes(), before);

  write_three_levels(*this, PAGESIZE - 1);
  OPENINDEX(ix, file(), 3, NODUPLICATES);
  EXPECT_TRUE(add("!", 1));
  EXPECT_EQ(ix.RR, 1);
  EXPECT_EQ(page(1).ITEMSONPAGE, PAGESIZE);
  CLOSEINDEX(ix);
}

}  // namespace
}  // namespace keyed
