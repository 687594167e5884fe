#pragma once
// Little-endian, two's complement fields of a record image: least
// significant byte first. Strings are Pascal strings: a length byte, then the
// characters; the bytes past the length are written as zeros and ignored
// when read.

#include <cstddef>
#include <cstdint>
#include <string>

namespace store::le {

inline void put8(std::uint8_t* at, std::uint8_t v) { at[0] = v; }
inline std::uint8_t get8(const std::uint8_t* at) { return at[0]; }

inline void put16(std::uint8_t* at, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  at[0] = static_cast<std::uint8_t>(u);
  at[1] = static_cast<std::uint8_t>(u >> 8);
}
inline std::int16_t get16(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | at[1] << 8));
}

inline void put32(std::uint8_t* at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
inline std::int32_t get32(const std::uint8_t* at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// string[max]: max + 1 bytes. A longer text is cut to max characters.
inline void put_string(std::uint8_t* at, std::size_t max, const std::string& s) {
  const std::size_t len = s.size() < max ? s.size() : max;
  at[0] = static_cast<std::uint8_t>(len);
  for (std::size_t i = 0; i < max; ++i) {
    at[1 + i] = i < len ? static_cast<std::uint8_t>(s[i]) : 0;
  }
}
// A length byte above max (a damaged record) reads as max characters.
inline std::string get_string(const std::uint8_t* at, std::size_t max) {
  const std::size_t len = at[0] < max ? at[0] : max;
  return std::string(reinterpret_cast<const char*>(at + 1), len);
}

template <class Arr>
void put_bytes(std::uint8_t* at, const Arr& a) {
  std::size_t i = 0;
  for (auto v : a) at[i++] = v;
}
template <class Arr>
void get_bytes(const std::uint8_t* at, Arr& a) {
  std::size_t i = 0;
  for (auto& v : a) v = at[i++];
}
template <class Arr>
void put16s(std::uint8_t* at, const Arr& a) {
  std::size_t i = 0;
  for (auto v : a) put16(at + 2 * i++, v);
}
template <class Arr>
void get16s(const std::uint8_t* at, Arr& a) {
  std::size_t i = 0;
  for (auto& v : a) v = get16(at + 2 * i++);
}
template <class Arr>
void put32s(std::uint8_t* at, const Arr& a) {
  std::size_t i = 0;
  for (auto v : a) put32(at + 4 * i++, v);
}
template <class Arr>
void get32s(const std::uint8_t* at, Arr& a) {
  std::size_t i = 0;
  for (auto& v : a) v = get32(at + 4 * i++);
}

}  // namespace store::le
