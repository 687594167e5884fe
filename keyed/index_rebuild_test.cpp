/*
 * Damages an index on disk, rebuilds it inside one journaled step, then checks the refused entry,
 * the file size, the tree and the walk order.
 */
#include "keyed/index_rebuild.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "keyed/index_fixture.h"
#include "keyed/journal.h"
#include "keyed/tree_check.h"

namespace keyed {
namespace {

using testing::key_of;

class IndexRebuildTest : public testing::IndexTest {};

// An index of many pages whose root page is garbage and whose last page is
// cut short, rebuilt with fewer entries than it held, one key twice.
TEST_F(IndexRebuildTest, ADamagedIndexIsRebuiltInPlaceWithItsSparePagesFreed) {
  make(2);
  for (int n = 0; n < 3000; ++n) ASSERT_TRUE(add(key_of(n), n + 1));
  FLUSHINDEX(ix);
  write_at(static_cast<long>(ix.RR) * page_length(2), std::vector<unsigned char>(300, 0xEE));
  // Taken before the cut: rebuild_index rounds the page count up, so the short last page is
  // written whole again.
  const auto size = std::filesystem::file_size(file());
  std::filesystem::resize_file(file(), size - 100);
  CLOSEINDEX(ix);

  DATAFILE data;
  MAKEFILE(data, path("t.dat"), 20);
  ASSERT_TRUE(open_index_for_rebuild(ix, file(), 2));
  JOURNAL j;
  ASSERT_TRUE(open_journal(j, path("t.jnl"), data, ix.DATAF));
  std::vector<IndexEntry> entries;
  for (int n = 0; n < 500; ++n) entries.push_back({key_of(n * 3), n + 1});
  // key_of(3) is already filed with reference 2 (n = 1), so this one is refused.
  entries.push_back({key_of(3), 999});
  begin_step(j);
  const std::vector<IndexEntry> refused = rebuild_index(ix, entries);
  // end_step commits only images pending by then, so cached pages must be flushed first.
  FLUSHINDEX(ix);
  end_step(j);
  // The commit reaches only the journal; the checkpoint writes the pages to the index file, which
  // the checks below read.
  checkpoint_journal(j);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].dataref, 999);

  EXPECT_EQ(std::filesystem::file_size(file()), size);
  reopen();
  EXPECT_EQ(check_tree(ix), std::vector<std::string>{});
  const std::vector<testing::Entry> all = walk();
  ASSERT_EQ(all.size(), 500u);
  for (int n = 0; n < 500; ++n) EXPECT_EQ(all[n], testing::Entry(key_of(n * 3), n + 1));
  close_journal(j);
  CLOSEFILE(data);
}

}  // namespace
}  // namespace keyed
