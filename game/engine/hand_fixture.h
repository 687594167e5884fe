#pragma once
// Hands for tests, written as card bytes: 1 an ace, 2..9 their pips, 10 a
// ten, 13 a king (another suit of a rank is 13 more: 14 is an ace too).

#include <initializer_list>

#include "store/types.h"

namespace game::engine::testing {

inline store::DATXBBB hand(std::initializer_list<int> cards) {
  store::DATXBBB h;
  std::size_t slot = 1;
  for (int card : cards) h[slot++] = static_cast<std::uint8_t>(card);
  return h;
}

}  // namespace game::engine::testing
