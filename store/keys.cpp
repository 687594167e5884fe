/*
 * Builds index keys by turning each number into one character, its value plus 32 cut to eight
 * bits.
 */
#include "store/keys.h"

namespace store {
namespace {

char key_char(int value) { return static_cast<char>(static_cast<std::uint8_t>(value + 32)); }

}  // namespace

KEY1 table_key(int table) { return KEY1(1, key_char(table)); }

void IN100(std::int16_t n, std::string& key) {
  // For 12345, q is 123 and r is 45, giving codes 155 and 77.
  const auto q = static_cast<std::int16_t>(static_cast<double>(n) / 100.0);
  const auto r = static_cast<std::int16_t>(n - q * 100);
  key = {key_char(q), key_char(r)};
}

KEY3 chat_key(int table, int sender, int receiver) {
  return {key_char(table), key_char(sender), key_char(receiver)};
}

}  // namespace store
