/*
 * Runs a caller-supplied change on a player record inside one locked step, so the read, the
 * decision and the write see the same record.
 */
#include "game/engine/own_player.h"

#include "store/locked_step.h"

namespace game::engine {

bool change_own_player(const store::KEY2& key, store::PLAYERREC& after,
                       const std::function<bool(store::PLAYERREC&)>& change) {
  bool written = false;
  store::locked_step(store::state.PLAYER, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::PLAYERREC rec;
                       if (!t.find_read(key, rec)) return;
                       // Set before the change runs, so a refused change still hands back the
                       // current record.
                       after = rec;
                       if (!change(rec)) return;
                       t.write(rec);
                       written = true;
                       after = rec;
                     });
  return written;
}

}  // namespace game::engine
