#include "game/engine/typed_ahead.h"

#include "game/engine/caller_keys.h"

namespace game::engine {

bool waits_for_prompt(char key) { return one_of(key, "GISHDP"); }

void TypedAhead::keep(char key, std::uint8_t phase) {
  key_ = key;
  phase_ = phase;
}

}  // namespace game::engine
