#pragma once
// Changes of the caller's own player record. Only this node writes it, but
// the sysop's utility may change the alias or face meanwhile, so each
// change is one locked step on the copy read under the lock.

#include <functional>

#include "store/player_record.h"

namespace game::engine {

// Reads the record under the lock; when `change` returns true, writes it
// back. `after` holds the record as stored afterwards (left as it was when
// there is no record). False when nothing was written.
bool change_own_player(const store::KEY2& key, store::PLAYERREC& after,
                       const std::function<bool(store::PLAYERREC&)>& change);

}  // namespace game::engine
