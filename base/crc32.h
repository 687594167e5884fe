#pragma once
// CRC-32 as IEEE 802.3 and zlib define it (reflected polynomial 0xEDB88320,
// initial value and final XOR all ones): the check value of "123456789" is
// 0xCBF43926.

#include <cstddef>
#include <cstdint>

namespace base {

std::uint32_t crc32(const unsigned char* p, std::size_t n);

}  // namespace base
