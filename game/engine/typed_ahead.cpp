/*
 * Keeps the newest key with its phase and time; a key of 0 means none waits, whatever phase and
 * time stand beside it.
 */
#include "game/engine/typed_ahead.h"

#include "game/engine/caller_keys.h"

namespace game::engine {

bool waits_for_prompt(char key) { return one_of(key, "GISHDP"); }

bool typed_for_prompt(std::uint8_t typed_phase, std::int64_t typed_at, std::uint8_t phase,
                      std::int64_t now) {
  // The limit itself still counts: typed at 5000, a key serves a prompt at 6000, not 6001.
  return typed_phase == phase && now - typed_at <= kTypedAheadMs;
}

void TypedAhead::keep(char key, std::uint8_t phase, bool others_turn, std::int64_t now) {
  key_ = others_turn && waits_for_prompt(key) ? 0 : key;
  phase_ = phase;
  typed_at_ = now;
}

void TypedAhead::expire(bool others_turn, std::int64_t now) {
  if (others_turn || now - typed_at_ > kTypedAheadMs) key_ = 0;
}

}  // namespace game::engine
