/*
 * Fills the shoe with four ordered decks, then shuffles it in place by Fisher-Yates, swapping each
 * index from 208 down with a random one in 1..i, itself included.
 */
#include "screens/shoe.h"

#include <utility>

#include "base/entropy.h"

namespace screens {

void SHUFFLEDECK(SHOEARR& shoe) {
  shoe[0] = 0;
  for (int i = 1; i <= SHOESIZE; ++i) shoe[i] = static_cast<std::uint8_t>((i - 1) % 52 + 1);
  for (int i = SHOESIZE; i > 1; --i) {
    const int j = 1 + static_cast<int>(base::random_below(static_cast<std::uint32_t>(i)));
    std::swap(shoe[i], shoe[j]);
  }
}

}  // namespace screens
