#include "power_cut/power_cut_run.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "keyed/status.h"
#include "power_cut/commit_states.h"
#include "power_cut/crash_image.h"
#include "power_cut/disk_recording.h"
#include "power_cut/image_check.h"
#include "power_cut/workload.h"
#include "store/game_files.h"
#include "store/state.h"

namespace power_cut {
namespace {

// A journal sync after an entry was written. A new generation writes its
// header at 0, the old one's closed end mark and, on a journal's first
// start, the zeros it grows by: none of them an entry.
bool is_commit(const std::vector<DiskEvent>& events, std::size_t i) {
  const DiskEvent& sync = events[i];
  if (sync.op != DiskOp::sync || !sync.path.ends_with(".jnl")) return false;
  for (std::size_t j = i; j-- > 0;) {
    const DiskEvent& e = events[j];
    if (e.path != sync.path) continue;
    if (e.op == DiskOp::sync) return false;
    if (e.op == DiskOp::write && e.at > 0 && !e.bytes.starts_with("JNLENDS.") &&
        e.bytes.find_first_not_of('\0') != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Steps of the workload per node: then the node leaves and the next one
// opens the files. A node's leaving writes every change since the last
// checkpoint to the files before their sync: moments where a cut meets many
// unsynced writes, which the commits alone, one journal write and its sync
// each, seldom leave.
constexpr std::size_t NODE_STEPS = 97;

Recording record_workload(const RunOptions& options, std::size_t& commits, std::ostream& log) {
  const std::filesystem::path game = options.work / "record";
  std::filesystem::remove_all(game);
  std::filesystem::create_directories(game / "DATA");
  keyed::unit_startup();
  keyed::sf.SHAREOK = false;
  keyed::sf.durable_commits = true;
  store::state.GAMEFILEPATH = game.string() + "/";
  store::SETFILEPATHS(store::state.GAMEFILEPATH);
  DiskRecorder recorder(game);
  open_sets();
  Workload workload(options.seed, 1);
  commits = 0;
  std::size_t seen = 0;
  for (std::size_t step = 1; commits < options.commits; ++step) {
    const std::string fault = workload.step();
    if (!fault.empty()) log << "workload: " << fault << '\n';
    if (step % NODE_STEPS == 0) {
      close_sets();
      open_sets();
    }
    const auto& events = recorder.recording().events;
    for (; seen < events.size(); ++seen) commits += is_commit(events, seen) ? 1 : 0;
  }
  close_sets();
  return recorder.recording();
}

// The answers of sample `n` of a moment's images: none kept, all, a prefix,
// then random subsets, some sparse, some dense.
std::vector<bool> sample(std::size_t n, std::size_t choices, std::mt19937& random) {
  std::vector<bool> kept(choices, n % 4 == 1);
  if (n % 4 == 2) {
    const std::size_t prefix = choices == 0 ? 0 : random() % choices;
    for (std::size_t i = 0; i < prefix; ++i) kept[i] = true;
  } else if (n % 4 == 3 || (n >= 4 && n % 4 == 0)) {
    std::bernoulli_distribution keep(std::uniform_real_distribution<double>(0.05, 0.95)(random));
    for (std::size_t i = 0; i < choices; ++i) kept[i] = keep(random);
  }
  return kept;
}

// How many images each moment checks, `images` in all: a moment holds at
// most 2^choices (fewer where answers make the same files), so a moment
// with few choices has all of its own checked and what it leaves over goes
// to the moments with many (`sampled`). Those are where a cut meets the
// most unsynced writes: a checkpoint's, written over many records before
// their sync.
struct Shares {
  std::vector<std::size_t> images;
  std::vector<bool> sampled;  // fewer images than the moment's choices allow
};

// The distinct images a moment of `choices` may hold, counted only below
// 2^20 (`beyond` stands for any more): every one of them can be checked.
std::size_t room_of(std::size_t choices, std::size_t beyond) {
  return choices < 20 ? std::size_t{1} << choices : beyond;
}

Shares share_images(const Recording& recording, std::size_t images) {
  std::vector<std::size_t> room;
  for (PowerCut cut(recording);; cut.advance()) {
    room.push_back(room_of(cut.choices(), images));
    if (cut.at_end()) break;
  }
  std::vector<std::size_t> order(room.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return room[a] < room[b]; });
  Shares shares{std::vector<std::size_t>(room.size()), std::vector<bool>(room.size())};
  std::size_t left = images;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t m = order[k];
    const std::size_t moments_left = order.size() - k;
    const std::size_t fair = std::max<std::size_t>(1, (left + moments_left - 1) / moments_left);
    shares.images[m] = std::min(room[m], fair);
    shares.sampled[m] = shares.images[m] < room[m];
    left -= std::min(left, shares.images[m]);
  }
  return shares;
}

// Trailing zero bytes (a journal's room for entries) count by their length.
std::size_t hash_of(const Files& files) {
  std::size_t h = files.size();
  for (const auto& [path, content] : files) {
    const std::string_view written(content.data(), content.find_last_not_of('\0') + 1);
    h = h * 1000003u ^ std::hash<std::string>{}(path);
    h = h * 1000003u ^ std::hash<std::string_view>{}(written);
    h = h * 1000003u ^ content.size();
  }
  return h;
}

}  // namespace

RunFigures run_power_cuts(const RunOptions& options, std::ostream& log) {
  RunFigures figures;
  const Recording recording = record_workload(options, figures.commits, log);
  figures.events = recording.events.size();
  log << "recorded " << figures.commits << " commits in " << figures.events << " disk events\n";
  const auto histories = set_histories(recording);
  const Shares shares = share_images(recording, options.images);
  std::size_t sampled_left = static_cast<std::size_t>(std::count(shares.sampled.begin(), shares.sampled.end(), true));
  // Images that moments gone by could not give, their answers making the
  // same files: the sampled moments still to come take them over.
  std::size_t owed = 0;
  std::mt19937 random(options.seed);
  PowerCut cut(recording);
  const std::size_t moments = recording.events.size() + 1;
  std::size_t next_report = moments / 10;
  for (std::size_t moment = 0;; ++moment) {
    std::size_t budget = shares.images[moment];
    if (shares.sampled[moment]) {
      const std::size_t taken = owed / sampled_left--;
      budget += taken;
      owed -= taken;
    }
    const std::size_t choices = cut.choices();
    const std::size_t room = room_of(choices, budget + 1);
    const bool enumerate = room <= budget;
    const std::size_t count = enumerate ? room : budget;
    figures.moments_enumerated += enumerate ? 1 : 0;
    const auto expected = expected_sets(histories, moment);
    std::set<std::size_t> seen;
    // A sample that makes an image already checked is drawn again, a few
    // times over, so that the run checks the images it was asked for.
    const std::size_t draws = enumerate ? count : 4 * count;
    for (std::size_t n = 0; n < draws && seen.size() < count; ++n) {
      std::vector<bool> kept(choices);
      if (enumerate) {
        for (std::size_t i = 0; i < choices; ++i) kept[i] = (n >> i & 1) != 0;
      } else {
        kept = sample(n, choices, random);
      }
      const Files image = cut.image(kept);
      if (!seen.insert(hash_of(image)).second) continue;
      ++figures.images;
      const std::string why = check_image(image, expected, options.work / "image");
      if (why.empty()) continue;
      ++figures.failures;
      log << "FAILED at moment " << moment << " of " << moments - 1 << ", image " << n << ": " << why << '\n';
      if (!options.keep.empty()) {
        const auto dir = options.keep / ("moment-" + std::to_string(moment) + "-" + std::to_string(n));
        save_case(dir, image, expected, why);
        log << "  kept in " << dir.string() << '\n';
      }
    }
    owed += budget - std::min(budget, seen.size());
    if (moment == next_report) {
      log << "moment " << moment << " of " << moments - 1 << ": " << figures.images << " images, "
          << figures.failures << " failures" << std::endl;
      next_report += moments / 10;
    }
    if (cut.at_end()) break;
    cut.advance();
  }
  return figures;
}

}  // namespace power_cut
