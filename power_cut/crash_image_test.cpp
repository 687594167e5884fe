/*
 * Tests the cut model, the commit histories and the recorder. The model tests write their events
 * by hand, run a cut to the end of them and look for given file sets among all the images it can
 * leave. The history test builds journal entries byte by byte and asks which commits a cut at each
 * moment may show. The last test runs the real keyed file calls under a recorder and compares the
 * order of the events.
 */
#include "power_cut/crash_image.h"

#include <gtest/gtest.h>
#include <fcntl.h>

#include "base/crc32.h"
#include "base/le_bytes.h"
#include "keyed/data_file.h"
#include "keyed/file_io.h"
#include "keyed/test_dir.h"
#include "power_cut/commit_states.h"

namespace power_cut {
namespace {

DiskEvent write(const std::string& path, off_t at, const std::string& bytes) {
  return {DiskOp::write, path, at, bytes};
}
DiskEvent op(DiskOp kind, const std::string& path) { return {kind, path, 0, {}}; }

// Every image of the cut after the recording's last event.
std::vector<Files> all_images(const Recording& r) {
  PowerCut cut(r);
  while (!cut.at_end()) cut.advance();
  std::vector<Files> out;
  // Bit i of n answers question i, so n runs through every combination: three questions give eight
  // images, none gives one. The count doubles with each question, so recordings here must stay
  // short.
  for (std::size_t n = 0; n < (std::size_t{1} << cut.choices()); ++n) {
    std::vector<bool> kept(cut.choices());
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = (n >> i & 1) != 0;
    out.push_back(cut.image(kept));
  }
  return out;
}

bool can_leave(const std::vector<Files>& images, const Files& files) {
  return std::find(images.begin(), images.end(), files) != images.end();
}

TEST(PowerCutTest, WhatASyncCoveredStaysAndLaterWritesMayLandSectorBySector) {
  Recording r;
  r.before["f"] = std::string(1200, 'a');
  // The sync in the middle makes the first write certain; only the pieces of the last write remain
  // open.
  r.events = {write("f", 0, "synced"), op(DiskOp::sync, "f"), write("f", 500, std::string(600, 'b'))};
  const auto images = all_images(r);
  // The later write covers parts of three sectors: 500..511, 512..1023, 1024..1099.
  EXPECT_EQ(images.size(), 8u);
  // The first write replaces six of the 1200 bytes, so the length stays 1200.
  const std::string synced = "synced" + std::string(1194, 'a');
  std::string middle_only = synced;
  // Only the second of the three pieces has landed, which shows that a later sector may reach the
  // disk without an earlier one.
  middle_only.replace(512, 512, std::string(512, 'b'));
  std::string whole = synced;
  whole.replace(500, 600, std::string(600, 'b'));
  EXPECT_TRUE(can_leave(images, {{"f", synced}}));
  EXPECT_TRUE(can_leave(images, {{"f", middle_only}}));
  EXPECT_TRUE(can_leave(images, {{"f", whole}}));
  for (const Files& image : images) EXPECT_EQ(image.at("f").substr(0, 6), "synced");
}

TEST(PowerCutTest, AFileMadeSinceItsDirectoryWasSyncedMayBeMissing) {
  Recording r;
  r.events = {op(DiskOp::create, "DATA/new"), write("DATA/new", 0, "x"), op(DiskOp::sync, "DATA/new")};
  EXPECT_TRUE(can_leave(all_images(r), {}));
  EXPECT_TRUE(can_leave(all_images(r), {{"DATA/new", "x"}}));
  r.events.push_back(op(DiskOp::sync_directory, "DATA"));
  // With contents and entry both synced no question is left, so exactly one image remains.
  const std::vector<Files> only_whole = {{{"DATA/new", "x"}}};
  EXPECT_EQ(all_images(r), only_whole);
}

TEST(PowerCutTest, AnUnsyncedTruncationMayOrMayNotHaveHappened) {
  Recording r;
  r.before["f"] = "old";
  r.events = {op(DiskOp::truncate, "f"), write("f", 0, "n")};
  const auto images = all_images(r);
  EXPECT_TRUE(can_leave(images, {{"f", "old"}}));
  EXPECT_TRUE(can_leave(images, {{"f", ""}}));
  EXPECT_TRUE(can_leave(images, {{"f", "n"}}));
  // The truncation was lost but the write landed, so only the first byte of "old" changed.
  EXPECT_TRUE(can_leave(images, {{"f", "nld"}}));
  r.events.push_back(op(DiskOp::sync, "f"));
  const std::vector<Files> only_new = {{{"f", "n"}}};
  EXPECT_EQ(all_images(r), only_new);
}

// A set's commit of one data record of three bytes, as record 0: its entry
// and the end mark after it written at the journal's end, `end`, in one
// write, then the sync.
void commit(Recording& r, std::uint32_t& end, const std::string& record) {
  std::string entry(16, '\0');
  auto* head = reinterpret_cast<unsigned char*>(entry.data());
  base::put_u32(head, 1);                                    // generation
  // Head 16, image 8 (a tag byte, a four-byte record number and three bytes of record), trailer 12
  // (checksum and closing mark): 36 in all.
  base::put_u32(head + 4, 16 + 8 + 12);                      // length
  base::put_u32(head + 8, 1);                                // one image
  base::put_u16(head + 12, 3);                               // the data file's record length
  // The five zero bytes are tag 0, which means the data file, and record number 0.
  entry += std::string("\0\0\0\0\0", 5) + record;
  unsigned char crc[4];
  // The checksum covers the head and the image, so it must be taken before the trailer is added.
  base::put_u32(crc, base::crc32(reinterpret_cast<const unsigned char*>(entry.data()), entry.size()));
  entry += std::string(reinterpret_cast<const char*>(crc), 4) + "COMMITTD";
  r.events.push_back(write("S.jnl", end, entry + "JNLENDS." + std::string(16, '\0')));
  // The end moves past the entry but not past the end mark, so the next entry overwrites that
  // mark: 16, then 52, then 88.
  end += static_cast<std::uint32_t>(entry.size());
  r.events.push_back(op(DiskOp::sync, "S.jnl"));
}

TEST(PowerCutTest, ACutMayLeaveTheLastSyncedCommitOrTheOneUnderWay) {
  Recording r;
  std::string header = "TOLVJNL3" + std::string(8, '\0');
  base::put_u32(reinterpret_cast<unsigned char*>(header.data()) + 8, 1);
  base::put_u32(reinterpret_cast<unsigned char*>(header.data()) + 12, 16);
  r.before["S.jnl"] = header;
  std::uint32_t end = 16;
  commit(r, end, "one");
  commit(r, end, "two");
  const auto sets = set_histories(r);
  ASSERT_EQ(sets.size(), 1u);
  const SetHistory& h = sets[0].second;
  ASSERT_EQ(h.commits.size(), 2u);
  EXPECT_EQ(h.commits[0].state.data, "one") << "as the journal's replay leaves it";
  EXPECT_EQ(h.commits[1].state.data, "two");
  // The events are write, sync, write, sync, numbered from 0. A moment counts the events already
  // done, so at 3 the second entry is written and its sync is still to come.
  const struct {
    std::size_t moment;
    std::vector<std::size_t> possible;
  } cases[] = {
      {0, {0}},     // before any sync: the set as first synced
      {2, {0}},     // the first sync done, the second commit not begun
      {3, {0, 1}},  // its entry written, not yet synced
      {4, {1}},     // its sync done
      {10, {1}},
  };
  for (const auto& c : cases) EXPECT_EQ(h.possible(c.moment), c.possible) << c.moment;
}

using RecorderTest = keyed::testing::TempDirTest;

TEST_F(RecorderTest, RecordsWhatTheKeyedFilesMakeWriteAndSyncInOrder) {
  std::filesystem::create_directory(dir_ / "DATA");
  keyed::sf.durable_commits = true;
  std::vector<DiskEvent> events;
  {
    DiskRecorder recorder(dir_);
    keyed::DATAFILE f;
    keyed::MAKEFILE(f, path("DATA/a.dat"), 20);
    keyed::FLUSHFILE(f);
    keyed::CLOSEFILE(f);
    // Making a file that already exists is recorded as a truncation, not a creation. This time
    // there is no flush, so no sync of the file stands between its write and the directory's sync.
    keyed::MAKEFILE(f, path("DATA/a.dat"), 20);
    keyed::CLOSEFILE(f);
    ASSERT_EQ(keyed::sync_directory(path("DATA")), 0);
    // The events are copied out because the recording belongs to the recorder, which ends with
    // this block.
    events = recorder.recording().events;
  }
  std::vector<std::pair<DiskOp, std::string>> seen;
  for (const DiskEvent& e : events) seen.emplace_back(e.op, e.path);
  const std::vector<std::pair<DiskOp, std::string>> wanted = {
      {DiskOp::create, "DATA/a.dat"}, {DiskOp::write, "DATA/a.dat"},    {DiskOp::sync, "DATA/a.dat"},
      {DiskOp::truncate, "DATA/a.dat"}, {DiskOp::write, "DATA/a.dat"}, {DiskOp::sync_directory, "DATA"}};
  EXPECT_EQ(seen, wanted);
  EXPECT_EQ(events[1].bytes.size(), 20u);
}

}  // namespace
}  // namespace power_cut
