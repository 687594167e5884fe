/*
 * Works out from recorded disk events which committed states each journaled file set went through.
 * set_histories finds the sets by their journals, then replays the events over the starting files,
 * adding a commit at each journal sync. possible picks from that list the states a power cut may
 * leave.
 */
#include "power_cut/commit_states.h"

#include <map>

#include "power_cut/journal_image.h"

namespace power_cut {

// The next commit counts too once its entry has begun, since its writes may have reached the disk
// unsynced. With syncs at events 3 and 9 and the next entry begun at 6, moment 5 gives commit 0,
// and moment 8 gives 0 and 1.
std::vector<std::size_t> SetHistory::possible(std::size_t moment) const {
  std::size_t last = 0;
  for (std::size_t i = 0; i < commits.size() && commits[i].synced_at < moment; ++i) last = i;
  std::vector<std::size_t> out;
  if (commits.empty()) return out;
  out.push_back(last);
  if (last + 1 < commits.size() && commits[last].next_begun_at < moment) out.push_back(last + 1);
  return out;
}

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A set's progress through the events: whether its last commit waits for
// the next entry to begin.
struct Tracker {
  SetHistory history;
  bool entry_due = false;
};

}  // namespace

std::vector<std::pair<std::string, SetHistory>> set_histories(const Recording& recording) {
  std::map<std::string, Tracker> sets;
  for (const DiskEvent& e : recording.events) {
    if (e.op != DiskOp::write || !ends_with(e.path, ".jnl")) continue;
    const std::string name = e.path.substr(0, e.path.size() - 4);
    SetHistory& h = sets[name].history;
    h.data_path = name + ".dat";
    h.index_path = name + ".IX";
    h.journal_path = e.path;
  }
  Files latest = recording.before;
  auto state_of = [&](const SetHistory& h) {
    SetState state{latest[h.data_path], latest[h.index_path]};
    replay_journal_image(latest[h.journal_path], state.data, state.index);
    return state;
  };
  for (std::size_t i = 0; i < recording.events.size(); ++i) {
    const DiskEvent& e = recording.events[i];
    for (auto& [name, t] : sets) {
      if (e.path != t.history.journal_path) continue;
      if (e.op == DiskOp::sync) {
        // As npos is below no moment, possible adds no further state until an entry begins.
        t.history.commits.push_back({i, state_of(t.history), std::string::npos});
        t.entry_due = true;
      } else if (e.op == DiskOp::write && t.entry_due) {
        t.history.commits.back().next_begun_at = i;
        t.entry_due = false;
      }
    }
    apply(e, latest[e.path]);
  }
  std::vector<std::pair<std::string, SetHistory>> out;
  for (auto& [name, t] : sets) out.emplace_back(name, std::move(t.history));
  return out;
}

}  // namespace power_cut
