#pragma once
// Helpers shared by the index tests: an index in a fresh directory, keys
// made from numbers, page contents as key lists, and hand-written files for
// shapes that ADDKEY would never build.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/le_bytes.h"
#include "keyed/index_file.h"
#include "keyed/page.h"
#include "keyed/page_cache.h"
#include "keyed/test_dir.h"

namespace keyed::testing {

// A two-character key that ascends with n (0..65535).
inline SFKEYSTR key_of(int n) { return {static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)}; }

using Entry = std::pair<SFKEYSTR, std::int32_t>;

// A page holding `keys` (data reference i for the i-th key, from 1), with
// `children` as BCKWPAGEREF and item PAGEREFs when given.
inline SFPAGE page_of(const std::vector<SFKEYSTR>& keys,
                      const std::vector<std::int32_t>& children = {}) {
  SFPAGE p;
  p.ITEMSONPAGE = static_cast<std::uint8_t>(keys.size());
  if (!children.empty()) p.BCKWPAGEREF = children[0];
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SFITEM& item = p.ITEMARRAY[i + 1];
    item.DATAREF = static_cast<std::int32_t>(i + 1);
    item.KEY.len = static_cast<std::uint8_t>(keys[i].size());
    for (std::size_t c = 0; c < keys[i].size(); ++c)
      item.KEY.ch[c] = static_cast<unsigned char>(keys[i][c]);
    if (!children.empty()) item.PAGEREF = children[i + 1];
  }
  return p;
}

// The fatal path ends the process with exit code 0, which would pass a
// test that dies of a storage error it did not expect: in these tests such
// an end exits with 1 instead. Expected ends go through expect_fatal.
inline void unexpected_fatal_error() {
  std::fputs(" <- unexpected fatal storage error\n", stderr);
  std::_Exit(1);
}

class IndexTest : public TempDirTest {
 public:
  void SetUp() override {
    TempDirTest::SetUp();
    sf.SFERRORPROC = unexpected_fatal_error;
  }

  // Runs `operation` in a child process that must end through the fatal
  // path with `status`.
  template <typename Operation>
  void expect_fatal(Operation operation, const std::string& status) {
    EXPECT_EXIT(
        {
          sf.SFERRORPROC = nullptr;
          operation();
        },
        ::testing::ExitedWithCode(0), "^" + status + ": Run Ramvel");
  }

  std::string file() const { return path("t.ix"); }

  // The file's bytes, and writing pages and the header straight into them.
  std::string bytes() const { return slurp(file()); }
  void write_page(int keyl, std::int32_t n, const SFPAGE& p) const {
    std::vector<unsigned char> image(page_length(keyl));
    SHRINKPAGE(p, keyl, image.data());
    write_at(static_cast<long>(n) * page_length(keyl), image);
  }
  void write_header(int keyl, std::int32_t first_free, std::int32_t number_free,
                    std::int32_t root) const {
    std::vector<unsigned char> image(page_length(keyl));
    base::put_i32(&image[0], first_free);
    base::put_i32(&image[4], number_free);
    base::put_i32(&image[8], root);
    base::put_u16(&image[12], page_length(keyl));
    write_at(0, image);
  }
  void write_at(long offset, const std::vector<unsigned char>& data) const {
    std::fstream out(file(), std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(file(), std::ios::binary | std::ios::out);
    out.seekp(offset);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
  }

 protected:
  void make(int keyl, int duplicates = NODUPLICATES) {
    MAKEINDEX(ix, file(), static_cast<std::uint8_t>(keyl), duplicates);
  }
  void reopen() {
    const int keyl = ix.KEYL;
    const int duplicates = ix.ALLOWDUPLKEYS ? DUPLICATES : NODUPLICATES;
    CLOSEINDEX(ix);
    OPENINDEX(ix, file(), static_cast<std::uint8_t>(keyl), duplicates);
  }

  bool add(SFKEYSTR key, std::int32_t ref) {
    ADDKEY(ix, ref, key);
    return sf.OK;
  }
  bool remove(SFKEYSTR key, std::int32_t ref = 0) {
    DELETEKEY(ix, ref, key);
    return sf.OK;
  }

  // Every entry in key order, by a walk from the smallest key.
  std::vector<Entry> walk() {
    std::vector<Entry> out;
    ix.PP = 0;
    SFKEYSTR key;
    std::int32_t ref = 0;
    for (NEXTKEY(ix, ref, key); sf.OK; NEXTKEY(ix, ref, key)) out.emplace_back(key, ref);
    return out;
  }

  SFPAGE page(std::int32_t n) {
    SFPAGE p;
    EXPECT_TRUE(peek_page(ix, n, p)) << "page " << n;
    return p;
  }
  std::vector<SFKEYSTR> keys_on(std::int32_t n) {
    SFPAGE p = page(n);
    std::vector<SFKEYSTR> keys;
    for (int i = 1; i <= p.ITEMSONPAGE; ++i)
      keys.emplace_back(p.ITEMARRAY[i].KEY.ch.begin(),
                        p.ITEMARRAY[i].KEY.ch.begin() + p.ITEMARRAY[i].KEY.len);
    return keys;
  }

  INDEXFILE ix;
};

}  // namespace keyed::testing
