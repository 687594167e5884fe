// Long random sequences of insertions, deletions, searches and walks, each
// checked against std::set as the model, with the index closed and reopened
// now and then and the tree checker run after every batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <ostream>
#include <random>
#include <set>

#include "keyed/index_file.h"
#include "keyed/index_fixture.h"
#include "keyed/tree_check.h"

namespace keyed {
namespace {

using testing::Entry;

struct ModelCase {
  int keyl;
  bool duplicates;
  int alphabet;  // distinct characters in keys
  int grow_to;   // entries before the churn and the shrinking start
};

void PrintTo(const ModelCase& c, std::ostream* os) {
  *os << "key length " << c.keyl << (c.duplicates ? ", duplicates" : "") << ", " << c.grow_to
      << " entries";
}

class BtreeModelTest : public testing::IndexTest, public ::testing::WithParamInterface<ModelCase> {
 protected:
  void SetUp() override {
    testing::IndexTest::SetUp();
    make(GetParam().keyl, GetParam().duplicates ? DUPLICATES : NODUPLICATES);
  }

  // Mostly keys of the full length, some shorter (down to empty) and some
  // one too long for the index to cut; characters spread over all bytes.
  SFKEYSTR random_key() {
    const int keyl = GetParam().keyl;
    const unsigned roll = rng_() % 10;
    const int n = roll == 0   ? static_cast<int>(rng_() % static_cast<unsigned>(keyl))
                  : roll == 1 ? keyl + 1
                              : keyl;
    SFKEYSTR key;
    std::uniform_int_distribution<int> letter(0, GetParam().alphabet - 1);
    for (int i = 0; i < n; ++i)
      key.push_back(static_cast<char>(letter(rng_) * 255 / (GetParam().alphabet - 1)));
    return key;
  }

  SFKEYSTR clipped(SFKEYSTR key) const {
    if (key.size() > static_cast<std::size_t>(GetParam().keyl))
      key.resize(static_cast<std::size_t>(GetParam().keyl));
    return key;
  }

  std::set<Entry>::iterator first_at_or_after(const SFKEYSTR& key) {
    return model_.lower_bound({key, INT_MIN});
  }
  bool has_key(const SFKEYSTR& key) {
    auto it = first_at_or_after(key);
    return it != model_.end() && it->first == key;
  }

  void add_random() {
    SFKEYSTR key = random_key();
    const SFKEYSTR k = clipped(key);
    std::int32_t ref = std::uniform_int_distribution<std::int32_t>(1, 5000)(rng_);
    const bool expected = GetParam().duplicates ? !model_.count({k, ref}) : !has_key(k);
    ADDKEY(ix, ref, key);
    ASSERT_EQ(sf.OK, expected) << "add " << ::testing::PrintToString(k) << " " << ref;
    ASSERT_EQ(key, k);
    if (expected) model_.insert({k, ref});
  }

  // An entry that exists, mostly: the one at or after a random key, or in a
  // sweep the one next to the last deleted, so that a run of neighbouring
  // pages (and their parents) fall short one after another and repair
  // themselves from the same side.
  void delete_random() {
    SFKEYSTR key = random_key();
    std::int32_t ref = std::uniform_int_distribution<std::int32_t>(1, 5000)(rng_);
    auto it = first_at_or_after(clipped(key));
    if (sweep_ != Sweep::none && !model_.empty()) {
      it = model_.lower_bound(cursor_);
      if (sweep_ == Sweep::descending)
        it = it == model_.begin() ? std::prev(model_.end()) : std::prev(it);
      if (it == model_.end()) it = model_.begin();
      cursor_ = *it;
    }
    if (it != model_.end() && (sweep_ != Sweep::none || rng_() % 4 != 0)) {
      key = it->first;
      if (GetParam().duplicates) ref = it->second;
    }
    const SFKEYSTR k = clipped(key);
    const std::int32_t sought_ref = ref;
    auto match = GetParam().duplicates ? model_.find({k, ref}) : first_at_or_after(k);
    const bool expected = match != model_.end() && match->first == k;
    DELETEKEY(ix, ref, key);
    ASSERT_EQ(sf.OK, expected) << "delete " << ::testing::PrintToString(k) << " " << sought_ref;
    ASSERT_EQ(ref, expected ? match->second : sought_ref);
    if (expected) model_.erase(match);
  }

  // A search and a few steps of the walk after it.
  void find_random() {
    SFKEYSTR key = random_key();
    const SFKEYSTR k = clipped(key);
    std::int32_t ref = -7;
    FINDKEY(ix, ref, key);
    auto it = first_at_or_after(k);
    const bool found = it != model_.end() && it->first == k;
    ASSERT_EQ(sf.OK, found) << "find " << ::testing::PrintToString(k);
    if (found || (GetParam().duplicates && it != model_.end())) {
      ASSERT_EQ(Entry(key, ref), *it);
      ++it;
    } else {
      ASSERT_EQ(Entry(key, ref), Entry(k, -7));
      // With duplicates the search's own walk ran off the end, and a walk
      // that has ended starts again at the smallest key.
      if (GetParam().duplicates) it = model_.begin();
    }
    for (int step = 0; step < 3; ++step, ++it) {
      NEXTKEY(ix, ref, key);
      ASSERT_EQ(sf.OK, it != model_.end());
      if (it == model_.end()) break;
      ASSERT_EQ(Entry(key, ref), *it);
    }
  }

  void run_batch(int add_percent, int delete_percent) {
    sweep_ = static_cast<Sweep>(rng_() % 3);
    for (int i = 0; i < 250; ++i) {
      const int roll = static_cast<int>(rng_() % 100);
      if (roll < add_percent) {
        add_random();
      } else if (roll < add_percent + delete_percent) {
        delete_random();
      } else {
        find_random();
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(check_tree(ix), std::vector<std::string>{});
    ASSERT_EQ(walk(), std::vector<Entry>(model_.begin(), model_.end()));
    if (rng_() % 4 == 0) {
      reopen();
      ASSERT_TRUE(sf.OK);
    } else if (rng_() % 3 == 0) {
      FLUSHINDEX(ix);
    }
  }

  enum class Sweep { none, ascending, descending };

  std::mt19937 rng_{20261216};
  std::set<Entry> model_;
  Sweep sweep_ = Sweep::none;
  Entry cursor_;
};

TEST_P(BtreeModelTest, AgreesWithTheModelWhileGrowingChurningAndShrinking) {
  const std::size_t target = static_cast<std::size_t>(GetParam().grow_to);
  while (model_.size() < target) ASSERT_NO_FATAL_FAILURE(run_batch(75, 15));
  for (int i = 0; i < 8; ++i) ASSERT_NO_FATAL_FAILURE(run_batch(45, 45));
  while (model_.size() > target / 10) ASSERT_NO_FATAL_FAILURE(run_batch(10, 80));

  // Empty the index in random order: every page ends on the free chain.
  std::vector<Entry> rest(model_.begin(), model_.end());
  std::shuffle(rest.begin(), rest.end(), rng_);
  for (Entry& e : rest) {
    std::int32_t ref = e.second;
    DELETEKEY(ix, ref, e.first);
    ASSERT_TRUE(sf.OK);
  }
  EXPECT_EQ(ix.RR, 0);
  EXPECT_EQ(check_tree(ix), std::vector<std::string>{});
  EXPECT_EQ(ix.DATAF.NUMBERFREE, ix.DATAF.NUMREC - 1);
  CLOSEINDEX(ix);
}

INSTANTIATE_TEST_SUITE_P(
    KeyLengthsAndDuplicates, BtreeModelTest,
    ::testing::Values(ModelCase{1, false, 256, 200}, ModelCase{1, true, 256, 9000},
                      ModelCase{2, false, 48, 1500}, ModelCase{2, true, 6, 1500},
                      ModelCase{3, false, 32, 10000}, ModelCase{3, true, 4, 1500}),
    [](const auto& info) {
      return "KeyLength" + std::to_string(info.param.keyl) +
             (info.param.duplicates ? "WithDuplicates" : "Unique");
    });

}  // namespace
}  // namespace keyed
