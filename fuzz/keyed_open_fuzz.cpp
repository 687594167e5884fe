// Arbitrary bytes as a data file and an index file: opening them, searching,
// walking, reading the records found, adding and deleting keys and checking
// the tree must never touch memory outside the engine's buffers; a damaged
// file may end in a fatal storage error (keyed_fuzz_support.h).
//
// Input: byte 0 chooses the key length, duplicates and the data record
// length; bytes 1-2 the length of the data file image (little-endian);
// byte 3 the number of operations, four bytes each (code, three key
// characters); then the data file image; the rest is the index file image.


#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/keyed_fuzz_support.h"
#include "keyed/data_file.h"
#include "keyed/index_file.h"
#include "keyed/page_cache.h"
#include "keyed/status.h"
#include "keyed/tree_check.h"

namespace {

using namespace keyed;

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::enter_work_dir("keyed-fuzz");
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

  fuzz_support::arm_fatal_errors();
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
  } catch (const fuzz_support::FatalStorageError&) {
    sf.INHANDLER = false;
    discard_pages(ix);
    fuzz_support::let_go(ix.DATAF);
    fuzz_support::let_go(data);
  }
  return 0;
}
