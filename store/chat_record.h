#pragma once
// The chat record CHATREC of the chat file "DATA/Chat.dat" (key length 3),
// one per ordered pair of seats at a table, 55 bytes, packed:
//
//   offset  0   4  RECNO     owned by the data-file layer
//   offset  4   4  CODENO    KEY3: chr(32 + table), chr(32 + sender seat),
//                            chr(32 + receiver seat)
//   offset  8   1  DELETEOK  boolean, 1 when made; never read
//   offset  9   1  FLAG1     message counter, changes with every message
//   offset 10   1  FLAG2     reserved, 0
//   offset 11  22  LINE1     string[21]: first line of the last message
//   offset 33  22  LINE2     string[21]: second line

#include <array>
#include <cstdint>
#include <string>

#include "store/types.h"

namespace store {

struct CHATREC {
  static constexpr std::uint16_t SIZE = 55;
  using Image = std::array<unsigned char, SIZE>;

  std::int32_t RECNO = 0;
  KEY3 CODENO;
  bool DELETEOK = false;
  std::uint8_t FLAG1 = 0;
  std::uint8_t FLAG2 = 0;
  std::string LINE1;  // string[21]
  std::string LINE2;  // string[21]

  friend bool operator==(const CHATREC&, const CHATREC&) = default;
};

inline constexpr std::size_t CHATLINELENGTH = 21;

CHATREC::Image encode(const CHATREC& rec);
void decode(const CHATREC::Image& image, CHATREC& rec);

}  // namespace store
