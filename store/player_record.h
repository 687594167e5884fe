#pragma once
// The player record PLAYERREC of the player file "DATA/Player.dat" (key
// length 2), 126 bytes, packed, little-endian:
//
//   offset   0   4  RECNO      owned by the data-file layer
//   offset   4   3  CODENO     KEY2: IN100 of NUMBER
//   offset   7   2  NUMBER     int16: player number, 1 and up
//   offset   9  31  NAME       string[30]: the caller's BBS name
//   offset  40  31  GAMBLER    string[30]: alias shown at the table
//   offset  71   4  MONEY      int32: the bank
//   offset  75   4  TODAY      int32: 0 at enrolment and each first visit of a day
//   offset  79  10  CARDS      first (or only) hand
//   offset  89  10  CARDS2     second hand after a split
//   offset  99   5  TOTALS     totals of CARDS
//   offset 104   5  TOTALS2    totals of CARDS2
//   offset 109   1  STATUS     status of the first hand
//   offset 110   1  STATUS2    status of the second hand
//   offset 111   1  SPLIT      split state of the round
//   offset 112   4  INSURANCE  int32: insurance bet of the round
//   offset 116   2  TIMEON     int16: minutes played today
//   offset 118   4  STAMP      int32: date stamp of the last sign-in
//   offset 122   2  FACEID     int16: face picture, 0 = default
//   offset 124   1  FLAG1      reserved, 0
//   offset 125   1  FLAG2      reserved, 0

#include <array>
#include <cstdint>
#include <string>

#include "store/types.h"

namespace store {

struct PLAYERREC {
  static constexpr std::uint16_t SIZE = 126;
  using Image = std::array<unsigned char, SIZE>;

  std::int32_t RECNO = 0;
  KEY2 CODENO;
  std::int16_t NUMBER = 0;
  std::string NAME;     // string[30]
  std::string GAMBLER;  // string[30]
  std::int32_t MONEY = 0;
  std::int32_t TODAY = 0;
  DATXBBB CARDS;
  DATXBBB CARDS2;
  DAT5BBB TOTALS;
  DAT5BBB TOTALS2;
  std::uint8_t STATUS = 0;
  std::uint8_t STATUS2 = 0;
  std::uint8_t SPLIT = 0;
  std::int32_t INSURANCE = 0;
  std::int16_t TIMEON = 0;
  std::int32_t STAMP = 0;
  std::int16_t FACEID = 0;
  std::uint8_t FLAG1 = 0;
  std::uint8_t FLAG2 = 0;

  friend bool operator==(const PLAYERREC&, const PLAYERREC&) = default;
};

inline constexpr std::size_t NAMELENGTH = 30;

PLAYERREC::Image encode(const PLAYERREC& rec);
void decode(const PLAYERREC::Image& image, PLAYERREC& rec);

}  // namespace store
