/*
 * Draws 32-bit words from getrandom and reduces them to a range without bias; if the system
 * refuses, the program halts rather than go on with weaker numbers.
 */
#include "base/entropy.h"

#include <sys/random.h>

#include <cerrno>

#include "base/console.h"
#include "base/halt.h"

namespace base {
namespace {

std::uint32_t random_word() {
  std::uint32_t word = 0;
  for (;;) {
    ssize_t got = ::getrandom(&word, sizeof word, 0);
    if (got == static_cast<ssize_t>(sizeof word)) return word;
    if (got < 0 && errno != EINTR) {
      console_line("No random numbers from the operating system.");
      Halt(0);
    }
  }
}

}  // namespace

std::uint32_t random_below(std::uint32_t bound) {
  // Rejects the top partial range so every value is equally likely.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  for (;;) {
    const std::uint32_t word = random_word();
    if (word < limit) return word % bound;
  }
}

}  // namespace base
