#pragma once
// The keys a step of the table answers to (SPEEDCHAR gives them in upper
// case).

#include <string_view>

namespace game::engine {

// True when `key` is one of `keys` (never for no key).
inline bool one_of(char key, std::string_view keys) {
  return key != 0 && keys.find(key) != std::string_view::npos;
}

}  // namespace game::engine
