/*
 * Polls the table journal for a state other than the one last marked seen, reading it at most once
 * every 50 ms.
 */
#include "game/engine/table_watch.h"

#include <algorithm>

#include "keyed/journal.h"
#include "store/state.h"

namespace game::engine {
namespace {

constexpr std::chrono::milliseconds kLookEvery{50};

}  // namespace

// Leaves seen_ alone, so a change is reported at each look until seen() is called.
bool TableWatch::changed() {
  const auto now = std::chrono::steady_clock::now();
  if (now < next_look_) return false;
  next_look_ = now + kLookEvery;
  return keyed::peek_journal_state(store::state.GAME.JOURNAL) != seen_;
}

void TableWatch::seen() {
  seen_ = keyed::peek_journal_state(store::state.GAME.JOURNAL);
  next_look_ = std::chrono::steady_clock::now() + kLookEvery;
}

int TableWatch::ms_to_next_look() const {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      next_look_ - std::chrono::steady_clock::now());
  // An overdue look would give a negative wait.
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kLookEvery.count()));
}

}  // namespace game::engine
