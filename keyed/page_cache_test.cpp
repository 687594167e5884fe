#include "keyed/page_cache.h"

#include <gtest/gtest.h>

#include "keyed/index_fixture.h"

namespace keyed {
namespace {

class PageCacheTest : public testing::IndexTest {
 protected:
  // An index file of `pages` pages, page n holding one item with data
  // reference n; nothing of it stays cached.
  void fill(INDEXFILE& index, const std::string& name, int pages) {
    MAKEINDEX(index, path(name), 1, NODUPLICATES);
    for (int n = 1; n <= pages; ++n) {
      std::int32_t number = 0;
      SFSTACKREC& slot = ALLOCPAGE(index, number);
      ASSERT_EQ(number, n);
      slot.PAGE = testing::page_of({"K"});
      slot.PAGE.ITEMARRAY[1].DATAREF = n;
      MARKPAGE(slot);
    }
    FLUSHINDEX(index);
    discard_pages(index);
  }

  // The data reference of page n's first item as the file holds it.
  std::int32_t on_disk(const std::string& name, std::int32_t n) {
    const std::string b = slurp(path(name));
    return base::get_i32(reinterpret_cast<const unsigned char*>(b.data()) + n * 1025 +
                         PAGEOVERHEAD);
  }
};

TEST_F(PageCacheTest, LeastRecentlyUsedPageMakesRoomAndIsWrittenOnlyWhenChanged) {
  fill(ix, "t.ix", 60);
  std::vector<SFSTACKREC*> slot(53);
  for (int n = 1; n <= 52; ++n) slot[n] = &FETCHPAGE(ix, n);
  slot[1]->PAGE.ITEMARRAY[1].DATAREF = 1001;
  MARKPAGE(*slot[1]);
  slot[2]->PAGE.ITEMARRAY[1].DATAREF = 2002;  // changed but never marked
  FETCHPAGE(ix, 3);                           // used again: no longer near the front

  FETCHPAGE(ix, 53);
  EXPECT_EQ(cached_page(ix, 1), nullptr);
  EXPECT_EQ(on_disk("t.ix", 1), 1001);
  FETCHPAGE(ix, 54);
  EXPECT_EQ(cached_page(ix, 2), nullptr);
  EXPECT_EQ(on_disk("t.ix", 2), 2);
  FETCHPAGE(ix, 55);
  EXPECT_NE(cached_page(ix, 3), nullptr);
  EXPECT_EQ(cached_page(ix, 4), nullptr);
  for (int n = 5; n <= 55; ++n) EXPECT_NE(cached_page(ix, n), nullptr) << n;

  EXPECT_EQ(FETCHPAGE(ix, 1).PAGE.ITEMARRAY[1].DATAREF, 1001);
  EXPECT_EQ(FETCHPAGE(ix, 2).PAGE.ITEMARRAY[1].DATAREF, 2);
  CLOSEINDEX(ix);
}

// A flush writes its own index's changed pages and keeps them, unchanged,
// for the next step; only a close or a refresh lets them go.
TEST_F(PageCacheTest, FlushWritesOnlyItsOwnIndexPagesAndKeepsThemCached) {
  INDEXFILE other;
  fill(ix, "a.ix", 3);
  fill(other, "b.ix", 60);
  FETCHPAGE(other, 1);
  FETCHPAGE(other, 2);
  SFSTACKREC& mine = FETCHPAGE(ix, 1);
  for (int n = 3; n <= 51; ++n) FETCHPAGE(other, n);  // the cache is now full
  mine.PAGE.ITEMARRAY[1].DATAREF = 111;
  MARKPAGE(mine);
  SFSTACKREC& theirs = FETCHPAGE(other, 3);
  theirs.PAGE.ITEMARRAY[1].DATAREF = 333;
  MARKPAGE(theirs);

  ix.RR = 1;
  FLUSHINDEX(ix);
  EXPECT_EQ(on_disk("a.ix", 1), 111);
  EXPECT_EQ(base::get_i32(reinterpret_cast<const unsigned char*>(slurp(path("a.ix")).data()) + 8),
            1);
  ASSERT_NE(cached_page(ix, 1), nullptr);
  EXPECT_FALSE(cached_page(ix, 1)->UPDATED);
  EXPECT_EQ(cached_page(ix, 1)->PAGE.ITEMARRAY[1].DATAREF, 111);
  for (int n = 1; n <= 51; ++n) EXPECT_NE(cached_page(other, n), nullptr) << n;
  EXPECT_TRUE(cached_page(other, 3)->UPDATED);
  EXPECT_EQ(on_disk("b.ix", 3), 3);

  refresh_index(ix);
  EXPECT_EQ(cached_page(ix, 1), nullptr);
  FETCHPAGE(ix, 2);
  CLOSEINDEX(ix);
  EXPECT_EQ(cached_page(ix, 2), nullptr);
  EXPECT_NE(cached_page(other, 2), nullptr);
  CLOSEINDEX(other);
  EXPECT_EQ(on_disk("b.ix", 3), 333);
}

}  // namespace
}  // namespace keyed
