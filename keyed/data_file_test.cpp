/*
 * Exercises data files end to end through the public record calls and checks both sides of each
 * result: the counters held in DATAFILE and the raw bytes read back with slurp. Most tests make a
 * file, add or delete records, then flush or close, because the header reaches the disk only at
 * that point. Outcomes come back through the shared sf, which MAKEFILE and OPENFILE reset. Fatal
 * statuses end the process, so those calls run inside EXPECT_EXIT, in a child whose files the
 * parent can still read.
 */
#include "keyed/data_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/le_bytes.h"
#include "keyed/status.h"
#include "keyed/test_dir.h"

namespace keyed {
namespace {

using DataFileTest = testing::TempDirTest;

// GETREC and PUTREC copy the file's record length through a bare pointer, so the array must stay
// as long as the 126 that the tests pass as reclen.
std::array<unsigned char, 126> record_of(unsigned char fill) {
  std::array<unsigned char, 126> r;
  r.fill(fill);
  return r;
}

TEST_F(DataFileTest, FreshFileIsOneHeaderRecord) {
  DATAFILE f;
  MAKEFILE(f, path("p.dat"), 126);
  ASSERT_TRUE(sf.OK);
  EXPECT_EQ(f.NUMREC, 1);
  std::string bytes = slurp(path("p.dat"));
  ASSERT_EQ(bytes.size(), 126u);
  std::string expected(126, '\0');
  expected.replace(0, 4, "\xFF\xFF\xFF\xFF");
  // ITEMSIZE is 126, or 0x7E, stored low byte first at offset 12; byte 13 stays zero.
  expected[12] = '\x7E';
  EXPECT_EQ(bytes, expected);

  std::int32_t n = 0;
  auto r = record_of(1);
  ADDREC(f, n, r.data());
  EXPECT_EQ(n, 1);
  CLOSEFILE(f);
}

TEST_F(DataFileTest, FreeChainIsReusedLastFreedFirstWithZerosAfterTheLink) {
  DATAFILE f;
  MAKEFILE(f, path("p.dat"), 126);
  std::int32_t n = 0;
  for (unsigned char i = 1; i <= 8; ++i) {
    auto r = record_of(i);
    ADDREC(f, n, r.data());
  }
  // Records 1 to 8 exist, so NUMREC is 9. Freeing 5 stores link -1 in it, and freeing 7 then
  // stores link 5, giving the chain 7, 5, end.
  DELETEREC(f, 5);
  DELETEREC(f, 7);
  EXPECT_EQ(f.FIRSTFREE, 7);
  EXPECT_EQ(f.NUMBERFREE, 2);

  std::array<unsigned char, 126> got;
  GETREC(f, 7, got.data());
  EXPECT_EQ(base::get_i32(got.data()), 5);
  EXPECT_TRUE(std::all_of(got.begin() + 4, got.end(), [](unsigned char c) { return c == 0; }));
  GETREC(f, 5, got.data());
  EXPECT_EQ(base::get_i32(got.data()), -1);

  auto r = record_of(0xAA);
  std::int32_t a, b, c;
  ADDREC(f, a, r.data());
  ADDREC(f, b, r.data());
  ADDREC(f, c, r.data());
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 5);
  // With the chain used up, the third add takes NUMREC, which is 9, and the file grows.
  EXPECT_EQ(c, 9);
  EXPECT_EQ(f.FIRSTFREE, -1);
  EXPECT_EQ(f.NUMBERFREE, 0);
  CLOSEFILE(f);
}

TEST_F(DataFileTest, HeaderOnDiskChangesOnlyAtFlush) {
  DATAFILE f;
  MAKEFILE(f, path("p.dat"), 126);
  std::int32_t n = 0;
  auto r = record_of(3);
  ADDREC(f, n, r.data());
  ADDREC(f, n, r.data());
  DELETEREC(f, 1);
  auto header = [&] { return slurp(path("p.dat")).substr(0, 14); };
  // The free of record 1 is so far only in memory; the disk still has the -1 that MAKEFILE wrote.
  // The temporary string lives just to the end of this statement, which is why the later reads
  // keep a named copy.
  EXPECT_EQ(base::get_i32(reinterpret_cast<const unsigned char*>(header().data())), -1);
  FLUSHFILE(f);
  std::string h = header();
  const auto* p = reinterpret_cast<const unsigned char*>(h.data());
  EXPECT_EQ(base::get_i32(p), 1);
  EXPECT_EQ(base::get_i32(p + 4), 1);
  CLOSEFILE(f);
}

TEST_F(DataFileTest, ReopenedFileCountsWholeRecordsAndOverwritesAPartialTail) {
  {
    DATAFILE f;
    MAKEFILE(f, path("p.dat"), 126);
    std::int32_t n;
    auto r = record_of(1);
    ADDREC(f, n, r.data());
    CLOSEFILE(f);
  }
  // Seven stray bytes make 2 * 126 + 7 = 259, which still divides to two whole records. The next
  // add starts at byte 252, over the tail, and ends the file at 378.
  std::ofstream(path("p.dat"), std::ios::binary | std::ios::app) << "partial";
  DATAFILE f;
  std::int32_t size = 0;
  OPENFILE(f, path("p.dat"), 126, size);
  ASSERT_TRUE(sf.OK);
  EXPECT_EQ(size, 2);
  EXPECT_EQ(f.NUMREC, 2);
  std::int32_t n;
  auto r = record_of(2);
  ADDREC(f, n, r.data());
  EXPECT_EQ(n, 2);
  CLOSEFILE(f);
  EXPECT_EQ(std::filesystem::file_size(path("p.dat")), 3u * 126);
}

TEST_F(DataFileTest, MissingFileIsAnOrdinaryFailureWithoutReport) {
  DATAFILE f;
  std::int32_t size = 0;
  OPENFILE(f, path("absent.dat"), 126, size);
  EXPECT_FALSE(sf.OK);
  EXPECT_EQ(sf.SFSTATUS, 2);
  EXPECT_FALSE(std::filesystem::exists("SEFARO.ERR"));
}

TEST_F(DataFileTest, RecordOperationsLeaveOkAsItWas) {
  DATAFILE f;
  MAKEFILE(f, path("p.dat"), 126);
  std::int32_t n;
  auto r = record_of(1);
  // Both values are tried, since an operation that set OK to a fixed value would pass with one of
  // them.
  sf.OK = false;
  ADDREC(f, n, r.data());
  GETREC(f, n, r.data());
  EXPECT_FALSE(sf.OK);
  sf.OK = true;
  GETREC(f, n, r.data());
  EXPECT_TRUE(sf.OK);
  CLOSEFILE(f);
}

// Each of these ends the program through the fatal path with the status shown.
struct FatalCase {
  const char* name;
  void (*run)(const std::string& file);
  const char* status;
};

const FatalCase kFatalCases[] = {
    {"length 301", [](const std::string& p) { DATAFILE f; MAKEFILE(f, p, 301); }, "1000"},
    {"length 13", [](const std::string& p) { DATAFILE f; MAKEFILE(f, p, 13); }, "1001"},
    {"length mismatch",
     [](const std::string& p) {
       DATAFILE f;
       MAKEFILE(f, p, 126);
       CLOSEFILE(f);
       std::int32_t size;
       // 55 lies within the permitted lengths and still covers the 14 header bytes, so the open
       // gets as far as comparing it with the stored 126.
       OPENFILE(f, p, 55, size);
     },
     "1003"},
    {"read one past the end",
     [](const std::string& p) {
       DATAFILE f;
       MAKEFILE(f, p, 126);
       unsigned char b[126];
       GETREC(f, f.NUMREC, b);
     },
     "100"},
    {"write past the end",
     [](const std::string& p) {
       DATAFILE f;
       MAKEFILE(f, p, 126);
       unsigned char b[126] = {};
       PUTREC(f, 5, b);
     },
     "101"},
    {"negative record",
     [](const std::string& p) {
       DATAFILE f;
       MAKEFILE(f, p, 126);
       unsigned char b[126];
       GETREC(f, -1, b);
     },
     "100"},
    {"delete the header",
     [](const std::string& p) {
       DATAFILE f;
       MAKEFILE(f, p, 126);
       DELETEREC(f, 0);
     },
     "1006"},
    {"free chain pointing at the header",
     [](const std::string& p) {
       DATAFILE f;
       MAKEFILE(f, p, 126);
       std::int32_t n;
       unsigned char b[126] = {};
       ADDREC(f, n, b);
       // A chain head of 0 is refused by NEWRECNO before anything is read; otherwise the new
       // record would overwrite the header.
       f.FIRSTFREE = 0;
       ADDREC(f, n, b);
     },
     "1006"},
    {"empty existing file",
     [](const std::string& p) {
       std::ofstream(p, std::ios::binary).close();
       DATAFILE f;
       std::int32_t size;
       // Reading record 0 gets no bytes, so the short read is reported before READHEADER reaches
       // its own size check, which would give 1006.
       OPENFILE(f, p, 126, size);
     },
     "100"},
};

TEST_F(DataFileTest, StorageFaultsEndTheProgramWithTheirStatus) {
  for (const FatalCase& c : kFatalCases) {
    SCOPED_TRACE(c.name);
    const std::string file = path("f.dat");
    // The fatal path exits with code 0, so only the status at the start of the message tells one
    // fault from another.
    EXPECT_EXIT(c.run(file), ::testing::ExitedWithCode(0),
                std::string("^") + c.status + ": Run Ramvel");
    std::filesystem::remove(file);
  }
}

TEST_F(DataFileTest, ReadPastTheEndNamesTheFileAndRecordInTheReport) {
  DATAFILE f;
  MAKEFILE(f, path("p.dat"), 126);
  unsigned char b[126];
  EXPECT_EXIT(GETREC(f, 57, b), ::testing::ExitedWithCode(0), "^100: ");
  std::string report = slurp("SEFARO.ERR");
  EXPECT_NE(report.find("\r\n\r\nError 100: Run Ramvel without the /E- option for debugging info.\r\n"
                        "\r\nFile: " + path("p.dat").substr(0, 66) + "\r\nRecord: 57\r\n"),
            std::string::npos)
      << report;
  CLOSEFILE(f);
}

TEST_F(DataFileTest, RefreshSeesAnotherOpenersChanges) {
  DATAFILE mine, theirs;
  MAKEFILE(mine, path("p.dat"), 126);
  std::int32_t size;
  OPENFILE(theirs, path("p.dat"), 126, size);
  std::int32_t n;
  auto r = record_of(4);
  ADDREC(theirs, n, r.data());
  ADDREC(theirs, n, r.data());
  DELETEREC(theirs, 1);
  FLUSHFILE(theirs);

  // Two added records and the header make three; the freed one still counts, as the file never
  // shrinks.
  EXPECT_EQ(refresh_file(mine), 3);
  EXPECT_EQ(mine.FIRSTFREE, 1);
  EXPECT_EQ(mine.NUMBERFREE, 1);
  ADDREC(mine, n, r.data());
  EXPECT_EQ(n, 1);
  CLOSEFILE(mine);
  CLOSEFILE(theirs);
}

TEST_F(DataFileTest, ClosingWithoutChangesKeepsTheOtherWritersHeader) {
  DATAFILE idle, writer;
  MAKEFILE(idle, path("p.dat"), 126);
  // Clears the written_since_commit that making the file had set, so the close below counts as one
  // without changes.
  FLUSHFILE(idle);
  std::int32_t size;
  OPENFILE(writer, path("p.dat"), 126, size);
  std::int32_t n;
  auto r = record_of(4);
  ADDREC(writer, n, r.data());
  ADDREC(writer, n, r.data());
  DELETEREC(writer, 2);
  CLOSEFILE(writer);
  // Closes last, still holding FIRSTFREE -1 in memory; a header written here would replace the
  // writer's 2 and lose its free record.
  CLOSEFILE(idle);
  std::string h = slurp(path("p.dat"));
  EXPECT_EQ(base::get_i32(reinterpret_cast<const unsigned char*>(h.data())), 2);
}

}  // namespace
}  // namespace keyed
