#pragma once
// Keys the caller presses at the table count as capital letters.

#include <cctype>
#include <string_view>

namespace game::engine {

inline char upper_key(char key) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
}

// True when `key` is one of `keys` (never for no key).
inline bool one_of(char key, std::string_view keys) {
  return key != 0 && keys.find(key) != std::string_view::npos;
}

}  // namespace game::engine
