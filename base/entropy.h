#pragma once
// Random numbers straight from the operating system's entropy source.
// The shoe decides who wins money, so it must not be predictable from the
// time of day or from cards seen earlier.

#include <cstdint>

namespace base {

// A uniformly distributed number in 0 .. bound - 1. REQUIRES: bound > 0.
std::uint32_t random_below(std::uint32_t bound);

}  // namespace base
