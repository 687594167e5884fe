#pragma once
// Keys of the three game files. Every key character is a number plus 32, so
// that keys are printable text.

#include <cstdint>
#include <string>

#include "store/types.h"

namespace store {

// Table key: chr(32 + table number); table 1 is "!".
KEY1 table_key(int table);
// The master record is filed as table number 0.
inline const KEY1 MASTERKEY = " ";

// Player key of player number n: chr(32 + n div 100), chr(32 + n mod 100),
// each the low byte of its value (the quotient taken as a real divided by
// 100 and truncated, as the other programs on the same files compute it).
void IN100(std::int16_t n, std::string& key);
// The last number whose key fits: the first character ends at code 255.
inline constexpr std::int16_t MAXPLAYERNO = 223 * 100 + 99;

// Chat key of a message from one seat to another at a table.
KEY3 chat_key(int table, int sender, int receiver);

}  // namespace store
