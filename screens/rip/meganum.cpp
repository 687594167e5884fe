/*
 * Writes numbers as fixed-width base-36 text.
 */
#include "screens/rip/meganum.h"

#include <cassert>

namespace screens::rip {

std::string meganum(int value, int width) {
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  assert(value >= 0);
  std::string digits(static_cast<std::size_t>(width), '0');
  // Fills from the right: 292 is 8 * 36 + 4, giving "84".
  for (int i = width - 1; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = kDigits[value % 36];
    value /= 36;
  }
  // A remainder means the value was too wide.
  assert(value == 0);
  return digits;
}

}  // namespace screens::rip
