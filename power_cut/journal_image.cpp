/*
 * Computes in memory what replaying a journal does to a data file and its index. It walks the
 * entries from the header on, accepts each only when its generation, length, closing mark and
 * checksum agree, and copies its record images into place. The first entry that fails ends the
 * walk, and what earlier ones wrote stays.
 */
#include "power_cut/journal_image.h"

#include <cstddef>
#include <cstdint>

#include "base/crc32.h"
#include "base/le_bytes.h"

namespace power_cut {
namespace {

constexpr std::size_t HEADER = 16;
constexpr std::size_t ENTRYHEAD = 16;
constexpr std::size_t TRAILER = 12;

void put_record(std::string& file, std::size_t reclen, std::int32_t recno, const char* image) {
  // Records count from 0: number 2 of length 20 goes to byte 40, and a shorter file grows to 60
  // with zeros between.
  const std::size_t at = static_cast<std::size_t>(recno) * reclen;
  if (file.size() < at + reclen) file.resize(at + reclen, '\0');
  file.replace(at, reclen, image, reclen);
}

}  // namespace

void replay_journal_image(const std::string& journal, std::string& data, std::string& index) {
  if (journal.size() < HEADER || journal.compare(0, 8, "TOLVJNL3") != 0) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(journal.data());
  const std::uint32_t generation = base::get_u32(bytes + 8);
  for (std::size_t at = HEADER; at + ENTRYHEAD + TRAILER <= journal.size();) {
    const unsigned char* entry = bytes + at;
    const std::uint32_t length = base::get_u32(entry + 4);
    // The length is tested before it is used to find the trailer. For length 36 the checksum is at
    // 24 and the mark at 28.
    if (base::get_u32(entry) != generation || length < ENTRYHEAD + TRAILER || at + length > journal.size() ||
        journal.compare(at + length - 8, 8, "COMMITTD") != 0 ||
        base::get_u32(entry + length - TRAILER) != base::crc32(entry, length - TRAILER)) {
      return;
    }
    const std::uint32_t count = base::get_u32(entry + 8);
    const std::size_t reclen[2] = {base::get_u16(entry + 12), base::get_u16(entry + 14)};
    std::size_t image = ENTRYHEAD;
    for (std::uint32_t i = 0; i < count && image + 5 <= length - TRAILER; ++i) {
      const unsigned char tag = entry[image];
      if (tag > 1) return;
      const std::int32_t recno = base::get_i32(entry + image + 1);
      if (recno < 0 || image + 5 + reclen[tag] > length - TRAILER) return;
      put_record(tag == 0 ? data : index, reclen[tag], recno, journal.data() + at + image + 5);
      // Steps over tag, number and record: 16 + 5 + 3 = 24, where the trailer of a 36-byte entry
      // starts.
      image += 5 + reclen[tag];
    }
    at += length;
  }
}

}  // namespace power_cut
