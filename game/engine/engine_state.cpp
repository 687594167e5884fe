/*
 * Defines the one EngineState the process shares, starting from its defaults.
 */
#include "game/engine/engine_state.h"

namespace game::engine {

EngineState engine;

}  // namespace game::engine
