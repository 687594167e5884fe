#include "game/visit_state.h"

namespace game {

VisitState visit;

}  // namespace game
