#pragma once
// Adding to a stored count (a bank, the minutes played) without wrapping:
// a sum past the field's range stops at its end, so a rich bank never
// turns into a debt and nothing written back reads as another amount.

#include <cstdint>
#include <limits>

namespace base {

// `field` + `amount`, held within Field's range.
template <class Field>
constexpr Field saturating_add(Field field, std::int64_t amount) {
  constexpr std::int64_t most = std::numeric_limits<Field>::max();
  constexpr std::int64_t least = std::numeric_limits<Field>::min();
  const std::int64_t sum = static_cast<std::int64_t>(field) + amount;
  return static_cast<Field>(sum > most ? most : sum < least ? least : sum);
}

}  // namespace base
