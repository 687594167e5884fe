// Arbitrary bytes as a data file and an index file: opening them, searching,
// walking, reading the records found, adding and deleting keys and checking
// the tree must never touch memory outside the engine's buffers.
//
// Input: byte 0 chooses the key length, duplicates and the data record
// length; bytes 1-2 the length of the data file image (little-endian);
// byte 3 the number of operations, four bytes each (code, three key
// characters); then the data file image; the rest is the index file image.
//
// A damaged file may well end in a fatal storage error: that is the
// engine's answer to damage, not a crash. The program ends through Halt
// then; here the clean-up procedure throws instead, so the error unwinds to
// the end of this input, and the files are let go without writing.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "keyed/data_file.h"
#include "keyed/index_file.h"
#include "keyed/page_cache.h"
#include "keyed/status.h"
#include "keyed/tree_check.h"

namespace {

using namespace keyed;

struct FatalStorageError {};

void throw_fatal_storage_error() { throw FatalStorageError{}; }

constexpr int MAXWALK = 400;  // NEXTKEY steps per walk operation
constexpr std::uint16_t RECORD_LENGTHS[] = {MINDATARECSIZE, 55, 126, MAXDATARECSIZE};

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void read_record(DATAFILE& data, bool open, std::int32_t ref) {
  static unsigned char record[MAXDATARECSIZE];
  if (open && ref >= 1 && ref < data.NUMREC) GETREC(data, ref, record);
}

void run(INDEXFILE& ix, DATAFILE& data, bool data_open, const std::uint8_t* ops, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* op = ops + 4 * i;
    SFKEYSTR key(reinterpret_cast<const char*>(op + 1), 3);
    key.resize(op[0] >> 6);  // 0..3 characters
    std::int32_t ref = op[3];
    switch (op[0] % 5) {
      case 0:
        FINDKEY(ix, ref, key);
        if (sf.OK) read_record(data, data_open, ref);
        break;
      case 1:
        for (int step = 0; step < MAXWALK; ++step) {
          NEXTKEY(ix, ref, key);
          if (!sf.OK) break;
          read_record(data, data_open, ref);
        }
        break;
      case 2:
        ADDKEY(ix, ref, key);
        break;
      case 3:
        DELETEKEY(ix, ref, key);
        break;
      case 4:
        check_tree(ix);
        break;
    }
  }
}

void let_go(DATAFILE& f) {
  if (f.F.fd >= 0) ::close(f.F.fd);
  f.F.fd = -1;
}

std::filesystem::path work_dir;

void remove_work_dir() { std::filesystem::remove_all(work_dir); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The files and the report SEFARO.ERR go to the current directory.
  std::string dir = (std::filesystem::temp_directory_path() / "keyed-fuzz-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) std::abort();
  work_dir = dir;
  std::filesystem::current_path(work_dir);
  std::atexit(remove_work_dir);
  unit_startup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 4) return 0;
  const std::uint8_t config = input[0];
  const int keyl = 1 + config % 3;
  const int duplicates = (config >> 2) & 1;
  const std::uint16_t reclen = RECORD_LENGTHS[(config >> 3) & 3];
  const int count = input[3] % 17;
  std::size_t at = 4 + 4 * static_cast<std::size_t>(count);
  if (size < at) return 0;
  const std::uint8_t* ops = input + 4;
  const std::size_t data_size = std::min<std::size_t>(input[1] | (input[2] << 8), size - at);
  write_file("fuzz.dat", input + at, data_size);
  at += data_size;
  write_file("fuzz.ix", input + at, size - at);

  sf.SFSTATUS = 0;
  sf.OK = true;
  sf.INHANDLER = false;
  sf.SFERRORPROC = throw_fatal_storage_error;
  DATAFILE data;
  INDEXFILE ix;
  try {
    std::int32_t records = 0;
    OPENFILE(data, "fuzz.dat", reclen, records);
    const bool data_open = sf.OK;
    OPENINDEX(ix, "fuzz.ix", static_cast<std::uint8_t>(keyl), duplicates);
    if (sf.OK) {
      run(ix, data, data_open, ops, count);
      CLOSEINDEX(ix);
    }
    if (data_open) CLOSEFILE(data);
  } catch (const FatalStorageError&) {
    sf.INHANDLER = false;
    discard_pages(ix);
    let_go(ix.DATAF);
    let_go(data);
  }
  return 0;
}
