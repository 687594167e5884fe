#pragma once
// Strings and arrays in record images, over the little-endian integers of
// base/le_bytes.h. A string[max] takes max + 1 bytes: a length byte, then
// the characters; the bytes past the length are written as zeros and
// ignored when read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/le_bytes.h"

namespace store::fields {

// A longer text is cut to max characters.
inline void put_string(unsigned char* at, std::size_t max, const std::string& s) {
  const std::size_t len = s.size() < max ? s.size() : max;
  at[0] = static_cast<unsigned char>(len);
  for (std::size_t i = 0; i < max; ++i) {
    at[1 + i] = i < len ? static_cast<unsigned char>(s[i]) : 0;
  }
}

// A length byte above max (a damaged record) reads as max characters.
inline std::string get_string(const unsigned char* at, std::size_t max) {
  const std::size_t len = at[0] < max ? at[0] : max;
  return std::string(reinterpret_cast<const char*>(at + 1), len);
}

template <class Arr>
void put_bytes(unsigned char* at, const Arr& a) {
  std::size_t i = 0;
  for (auto v : a) at[i++] = v;
}
template <class Arr>
void get_bytes(const unsigned char* at, Arr& a) {
  std::size_t i = 0;
  for (auto& v : a) v = at[i++];
}

template <class Arr>
void put_i16s(unsigned char* at, const Arr& a) {
  std::size_t i = 0;
  for (auto v : a) base::put_i16(at + 2 * i++, v);
}
template <class Arr>
void get_i16s(const unsigned char* at, Arr& a) {
  std::size_t i = 0;
  for (auto& v : a) v = base::get_i16(at + 2 * i++);
}

template <class Arr>
void put_i32s(unsigned char* at, const Arr& a) {
  std::size_t i = 0;
  for (auto v : a) base::put_i32(at + 4 * i++, v);
}
template <class Arr>
void get_i32s(const unsigned char* at, Arr& a) {
  std::size_t i = 0;
  for (auto& v : a) v = base::get_i32(at + 4 * i++);
}

}  // namespace store::fields
