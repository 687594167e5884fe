#include "screens/unit_state.h"

namespace screens {

UnitValues unit;

}  // namespace screens
