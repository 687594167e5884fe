/*
 * Checks the page conversion from both sides: sound pages must come back equal after SHRINKPAGE
 * and EXPANDPAGE, and images damaged at chosen bytes must be refused. The damage is done to the
 * disk image rather than to the page in memory, so the offsets here follow the disk layout.
 */
#include "keyed/page.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "keyed/index_fixture.h"

namespace keyed {
namespace {

TEST(PageImageTest, SoundPagesSurviveTheRoundTripForEveryKeyLength) {
  for (int keyl = 1; keyl <= MAXKEYLEN; ++keyl) {
    SCOPED_TRACE(keyl);
    std::vector<SFKEYSTR> keys;
    // Key lengths cycle through 0 to keyl, so with keyl 2 they run 0, 1, 2, 0 and both the empty
    // and the full key occur. The characters are all above 0x7F, which would show up a sign error.
    for (int i = 0; i < PAGESIZE; ++i)
      keys.push_back(
          std::string(static_cast<std::size_t>(i % (keyl + 1)), static_cast<char>(0xF0 + i % 7)));
    std::vector<std::int32_t> children;
    // A full inner page has one child more than it has items: 103 for 102.
    for (int i = 0; i <= PAGESIZE; ++i) children.push_back(70000 + i);
    for (const SFPAGE& page : {testing::page_of(keys, children), testing::page_of({"", "\xFF"})}) {
      std::vector<unsigned char> image(page_length(keyl));
      SHRINKPAGE(page, keyl, image.data());
      SFPAGE back;
      ASSERT_TRUE(EXPANDPAGE(image.data(), keyl, back));
      EXPECT_EQ(back.ITEMSONPAGE, page.ITEMSONPAGE);
      EXPECT_EQ(back.BCKWPAGEREF, page.BCKWPAGEREF);
      for (int i = 1; i <= page.ITEMSONPAGE; ++i) {
        EXPECT_EQ(back.ITEMARRAY[i].DATAREF, page.ITEMARRAY[i].DATAREF);
        EXPECT_EQ(back.ITEMARRAY[i].PAGEREF, page.ITEMARRAY[i].PAGEREF);
        EXPECT_EQ(back.ITEMARRAY[i].KEY.len, page.ITEMARRAY[i].KEY.len);
        // Whole arrays can be compared because EXPANDPAGE clears the page first, leaving zeros
        // past the key's length.
        EXPECT_EQ(back.ITEMARRAY[i].KEY.ch, page.ITEMARRAY[i].KEY.ch);
      }
    }
  }
}

TEST(PageImageTest, MalformedImagesAreRefused) {
  const int keyl = 2;
  // Item 2 starts at 5 + 11 = 16, so its PAGEREF is at 20 and its key length at 24.
  const std::size_t item2 = PAGEOVERHEAD + (keyl + ITEMOVERHEAD);
  struct Case {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
    bool sound;
  };
  // The free-chain case fails on its first byte, read as a count of 255. The long key in slot 3
  // passes because only slots up to the item count are read.
  const Case cases[] = {
      {"untouched", [](auto&) {}, true},
      {"no items", [](auto& b) { b[0] = 0; }, false},
      {"103 items", [](auto& b) { b[0] = 103; }, false},
      {"free-chain link -1", [](auto& b) { b[0] = b[1] = b[2] = b[3] = 0xFF; }, false},
      {"key longer than the index's", [&](auto& b) { b[item2 + 8] = 3; }, false},
      {"long key in an unused slot",
       [&](auto& b) { b[PAGEOVERHEAD + 2 * (keyl + ITEMOVERHEAD) + 8] = 200; }, true},
      {"negative left child", [](auto& b) { base::put_i32(&b[1], -4); }, false},
      {"child on one item of a leaf", [&](auto& b) { base::put_i32(&b[item2 + 4], 5); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> image(page_length(keyl));
    SHRINKPAGE(testing::page_of({"A", "BC"}), keyl, image.data());
    c.damage(image);
    SFPAGE page;
    EXPECT_EQ(EXPANDPAGE(image.data(), keyl, page), c.sound);
  }
  std::vector<unsigned char> image(page_length(keyl));
  SHRINKPAGE(testing::page_of({"A", "BC"}, {4, 5, 6}), keyl, image.data());
  SFPAGE page;
  EXPECT_TRUE(EXPANDPAGE(image.data(), keyl, page));
  // Both changes hit the same four bytes, so the second replaces the first and each is tested
  // alone.
  base::put_i32(&image[item2 + 4], 0);
  EXPECT_FALSE(EXPANDPAGE(image.data(), keyl, page)) << "inner page with a leaf item";
  base::put_i32(&image[item2 + 4], -6);
  EXPECT_FALSE(EXPANDPAGE(image.data(), keyl, page)) << "negative child";
}

}  // namespace
}  // namespace keyed
