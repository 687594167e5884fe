#pragma once
// The array and key types every record of the game store is built from.

#include <cstdint>
#include <string>

#include "store/one_based.h"

namespace store {

using DATXBBB = OneBased<std::uint8_t, 10>;     // a hand: card bytes, 0 = empty slot
using DAT5BBB = OneBased<std::uint8_t, 5>;      // per seat, or a hand's totals
using DAT5III = OneBased<std::int16_t, 5>;      // per seat
using DAT4LLL = OneBased<std::int32_t, 4>;      // the table's heartbeat
using DAT208BBB = OneBased<std::uint8_t, 208>;  // the shoe

// Keys are short strings of the exact length of their index's key:
// KEY1 one character (table), KEY2 two (player), KEY3 three (chat).
using KEY1 = std::string;
using KEY2 = std::string;
using KEY3 = std::string;

}  // namespace store
