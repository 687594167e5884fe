#pragma once
// The keys a step of the table answers to (SPEEDCHAR gives them in upper
// case).

#include <cstdint>
#include <string_view>

namespace game::engine {

// The whole screen afresh, wherever the caller is at the table: Ctrl-R,
// or Ctrl-L as many terminal programs have it.
inline constexpr char kRedrawKey = '\x12';
inline constexpr char kClearKey = '\x0c';

// True when `key` is one of `keys` (never for no key).
inline bool one_of(char key, std::string_view keys) {
  return key != 0 && keys.find(key) != std::string_view::npos;
}

// The table's own commands, which every prompt hands back to the play
// cycle (its deadline runs on while they are open): the help always, the
// chat and the mute choice when another caller sits at the table.
inline std::string_view table_commands(std::int16_t seats_taken) {
  return seats_taken > 1 ? "?CO" : "?";
}

}  // namespace game::engine
