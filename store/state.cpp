#include "store/state.h"

namespace store {

State state;

}  // namespace store
