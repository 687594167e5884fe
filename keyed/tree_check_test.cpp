/*
 * Runs check_tree on a hand-written index of three pages, once sound and then with one thing
 * spoiled per case. A case either changes the shape or the header values before they are written,
 * or rewrites a page afterwards. The index is then opened and checked, and the expected text is
 * looked for among the lines returned.
 */
#include "keyed/tree_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "keyed/index_fixture.h"

namespace keyed {
namespace {

using TreeCheckTest = testing::IndexTest;

// Leaves 1 (keys below "m") and 2 (above it) under root 3, written by
// hand so that each case can spoil one thing.
struct Shape {
  std::vector<SFKEYSTR> left, right;
  SFKEYSTR separator = "m";
};

Shape sound_shape() {
  Shape s;
  // ORDER items is the least a leaf below the root may hold, so the sound shape just passes, while
  // the case that cuts a leaf to 10 does not.
  for (int i = 0; i < ORDER; ++i) {
    // Swapping the first letter puts the left keys below the separator "m" and the right ones
    // above it.
    s.left.push_back("a" + testing::key_of(i).substr(1));
    s.right.push_back("n" + testing::key_of(i).substr(1));
  }
  return s;
}

TEST_F(TreeCheckTest, EachKindOfFaultIsReported) {
  struct Case {
    const char* name;
    std::function<void(Shape&, std::int32_t& first_free, std::int32_t& number_free)> spoil;
    std::function<void(TreeCheckTest&)> extra;  // written after the sound pages
    const char* problem;                        // part of the line expected
  };
  const Case cases[] = {
      {"sound", [](auto&, auto&, auto&) {}, nullptr, nullptr},
      {"underfull leaf", [](Shape& s, auto&, auto&) { s.right.resize(10); }, nullptr,
       "page 2 holds 10 items"},
      {"keys out of order", [](Shape& s, auto&, auto&) { s.separator = "z"; }, nullptr,
       "out of key order"},
      {"free count wrong", [](auto&, auto&, std::int32_t& n) { n = 5; }, nullptr,
       "free chain holds 0 pages, header says 5"},
      {"free page in the tree",
       [](auto&, std::int32_t& first, std::int32_t& n) {
         // Leaf 2 is already marked by the tree walk when the free chain arrives at it.
         first = 2;
         n = 1;
       },
       nullptr, "free page 2 is in the tree"},
      {"stray page", [](auto&, auto&, auto&) {},
       [](TreeCheckTest& t) { t.write_page(2, 4, testing::page_of({"q"})); },
       "page 4 is neither in the tree nor free"},
      {"child reached twice", [](auto&, auto&, auto&) {},
       [](TreeCheckTest& t) {
         // Both children of the root are now page 1, which leaves page 2 unreached as well.
         t.write_page(2, 3, testing::page_of({"m"}, {1, 1}));
       },
       "page 1 is reached twice"},
      {"unsound image", [](auto&, auto&, auto&) {},
       [](TreeCheckTest& t) { t.write_page(2, 2, testing::page_of({})); },
       "page 2 is not a sound page image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shape s = sound_shape();
    // A first page of -1 with a count of 0 is an empty free chain.
    std::int32_t first_free = -1, number_free = 0;
    c.spoil(s, first_free, number_free);
    write_header(2, first_free, number_free, 3);
    write_page(2, 1, testing::page_of(s.left));
    write_page(2, 2, testing::page_of(s.right));
    write_page(2, 3, testing::page_of({s.separator}, {1, 2}));
    if (c.extra) c.extra(*this);
    OPENINDEX(ix, file(), 2, NODUPLICATES);
    const std::vector<std::string> problems = check_tree(ix);
    if (c.problem == nullptr) {
      EXPECT_EQ(problems, std::vector<std::string>{});
    } else {
      bool reported = false;
      // One matching line is enough, since a single fault can cause others.
      for (const std::string& p : problems) reported = reported || p.find(c.problem) != p.npos;
      EXPECT_TRUE(reported) << ::testing::PrintToString(problems);
    }
    CLOSEINDEX(ix);
    // The next case must start without this file, or the extra page 4 of the "stray page" case
    // could stay behind.
    std::filesystem::remove(file());
  }
}

}  // namespace
}  // namespace keyed
