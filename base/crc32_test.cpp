#include "base/crc32.h"

#include <gtest/gtest.h>

#include <string_view>

namespace base {
namespace {

// Journals written by one build are read by another: the sum must be the
// standard one, not merely self-consistent.
TEST(Crc32Test, StandardCheckValues) {
  const std::pair<std::string_view, std::uint32_t> cases[] = {
      {"", 0x00000000u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& [text, sum] : cases) {
    EXPECT_EQ(crc32(reinterpret_cast<const unsigned char*>(text.data()), text.size()), sum) << text;
  }
}

}  // namespace
}  // namespace base
