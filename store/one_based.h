#pragma once
// Fixed arrays indexed from 1, as the record layouts and every rule over
// seats, cards and heartbeat slots count them (seat 1..5, card slot 1..10).

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

namespace store {

template <class T, std::size_t N>
struct OneBased {
  std::array<T, N> items{};

  static constexpr std::size_t size() { return N; }

  // REQUIRES: 1 <= i <= N
  T& operator[](std::size_t i) {
    assert(i >= 1 && i <= N);
    return items[i - 1];
  }
  const T& operator[](std::size_t i) const {
    assert(i >= 1 && i <= N);
    return items[i - 1];
  }

  void fill(T value) { items.fill(value); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }

  friend bool operator==(const OneBased&, const OneBased&) = default;
};

}  // namespace store
