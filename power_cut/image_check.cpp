/*
 * Lays a crash image out in a directory and has a forked child open, compare, check and play on
 * it, then returns the child's verdict. The child sends its outcome through a pipe, so a crash or
 * early exit there becomes a reported fault and does not end the caller. The settings the child
 * changes in global state stay in the child. The other half saves an image with its expected
 * states to disk and loads it back, so that a failure can be run again.
 */
#include "power_cut/image_check.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "check/file_set_check.h"
#include "keyed/status.h"
#include "power_cut/workload.h"
#include "store/game_files.h"
#include "store/state.h"

namespace power_cut {
namespace {

// Success needs a word of its own, since an empty outcome means the child ended before it could
// report.
constexpr const char* PASSED = "passed";
// The further game's own players, far from the recorded workload's.
constexpr std::int16_t FURTHER_PLAYERS = 10000;
constexpr int FURTHER_STEPS = 6;

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void spill(const std::filesystem::path& file, const std::string& content) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

// As spill, but a run of zero bytes at the end (a journal's room for
// entries) is left to the file's length rather than written.
void spill_sparse(const std::filesystem::path& file, const std::string& content) {
  std::filesystem::create_directories(file.parent_path());
  // When all bytes are zero the search gives npos, and adding 1 wraps to 0: nothing is written and
  // the resize below makes the whole file.
  const std::size_t written = content.find_last_not_of('\0') + 1;
  std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(written));
  if (written < content.size()) std::filesystem::resize_file(file, content.size());
}

// Where two contents first differ, for the report.
std::string first_difference(const std::string& found, const std::string& wanted) {
  // If one content is the start of the other, this ends at the shorter length: "abc" against
  // "abcd" reports byte 3.
  std::size_t at = 0;
  while (at < found.size() && at < wanted.size() && found[at] == wanted[at]) ++at;
  return "byte " + std::to_string(at) + " (" + std::to_string(found.size()) + " bytes, wanted " +
         std::to_string(wanted.size()) + ")";
}

std::string compare_states(const std::filesystem::path& dir, const std::vector<ExpectedSet>& expected) {
  std::string faults;
  for (const ExpectedSet& set : expected) {
    const SetState found{slurp(dir / set.data_path), slurp(dir / set.index_path)};
    bool matched = false;
    // Data and index must match within the same state; data from one commit with the index of
    // another is a fault.
    for (const SetState& s : set.states) matched = matched || s == found;
    if (matched) continue;
    // This needs at least one state in the set. They are stored in the order the history gave
    // them.
    const SetState& last = set.states.front();
    faults += set.data_path + " and its index match no state the cut may leave; against the oldest: " +
              (found.data != last.data ? set.data_path + " at " + first_difference(found.data, last.data)
                                       : set.index_path + " at " + first_difference(found.index, last.index)) +
              "\n";
  }
  return faults;
}

std::string check_sets() {
  std::string faults;
  for (const check::SetSpec& spec : check::game_set_specs()) {
    for (const std::string& fault : check::check_file_set(spec).faults) faults += "tolvcheck: " + fault + "\n";
  }
  return faults;
}

// The child's work; what failed, or PASSED.
std::string run_checks(const std::filesystem::path& dir, const std::vector<ExpectedSet>& expected) {
  keyed::unit_startup();
  keyed::sf.SHAREOK = false;
  // What the check itself writes need not survive a power cut.
  keyed::sf.durable_commits = false;
  store::state.GAMEFILEPATH = dir.string() + "/";
  store::SETFILEPATHS(store::state.GAMEFILEPATH);
  // Opening replays the journals into the files, so the comparison has to come after it.
  open_sets();
  std::string faults = compare_states(dir, expected);
  close_sets();
  faults += check_sets();
  // Play goes on only from a sound image; otherwise its writes would change the files that show
  // the fault.
  if (!faults.empty()) return faults;
  open_sets();
  // The process id differs between runs, so the further steps need not be the same when a case is
  // run again.
  Workload further(static_cast<std::uint32_t>(::getpid()), FURTHER_PLAYERS);
  for (int i = 0; i < FURTHER_STEPS && faults.empty(); ++i) faults = further.step();
  close_sets();
  if (!faults.empty()) return "the game could not go on: " + faults;
  faults = check_sets();
  return faults.empty() ? PASSED : "after further play: " + faults;
}

}  // namespace

std::vector<ExpectedSet> expected_sets(
    const std::vector<std::pair<std::string, SetHistory>>& histories, std::size_t moment) {
  std::vector<ExpectedSet> out;
  for (const auto& [name, history] : histories) {
    ExpectedSet set{history.data_path, history.index_path, {}};
    // The history returns positions in its commit list, not states, so each is looked up here.
    for (std::size_t i : history.possible(moment)) set.states.push_back(history.commits[i].state);
    out.push_back(std::move(set));
  }
  return out;
}

std::string check_image(const Files& image, const std::vector<ExpectedSet>& expected,
                        const std::filesystem::path& dir) {
  // Whatever the directory held is deleted, so it must be one kept for this use.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "DATA");
  for (const auto& [path, content] : image) spill_sparse(dir / path, content);
  int result[2];
  if (::pipe(result) != 0) return "no pipe";
  // Text still buffered at the fork would exist in both processes, and the child's reopening of
  // stdout would print it a second time.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(result[0]);
    // The report of a fatal storage error goes to the current directory.
    if (::chdir(dir.c_str()) != 0) ::_exit(1);
    std::freopen("/dev/null", "w", stdout);
    // The directory is used again after the change into it, so its path must be absolute.
    const std::string outcome = run_checks(dir, expected);
    [[maybe_unused]] const ssize_t put = ::write(result[1], outcome.data(), outcome.size());
    ::_exit(0);
  }
  ::close(result[1]);
  std::string outcome;
  char buffer[4096];
  // Reading ends when the last write end closes, which is why the parent closed its own first. It
  // comes before the wait because a child with a long report could block on a full pipe and never
  // exit.
  for (ssize_t got; (got = ::read(result[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, got);
  ::close(result[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (outcome == PASSED) return {};
  if (outcome.empty()) {
    // The child died before writing its outcome, so its wait status and any error report left in
    // the image's directory are all there is to tell.
    outcome = "the check ended early (exit status " + std::to_string(status) + ")";
    const std::string report = slurp(dir / "SEFARO.ERR");
    if (!report.empty()) outcome += ":\n" + report;
  }
  return outcome;
}

void save_case(const std::filesystem::path& dir, const Files& image,
               const std::vector<ExpectedSet>& expected, const std::string& why) {
  std::filesystem::remove_all(dir);
  std::ostringstream lengths;
  for (const auto& [path, content] : image) {
    std::string kept = content;
    while (!kept.empty() && kept.back() == '\0') kept.pop_back();
    spill(dir / "files" / path, kept);
    // The full length is noted because the zeros were cut off above. Loading reads the path up to
    // the next white space, so paths must contain none.
    lengths << content.size() << ' ' << path << '\n';
  }
  spill(dir / "LENGTHS", lengths.str());
  for (std::size_t s = 0; s < expected.size(); ++s) {
    const ExpectedSet& set = expected[s];
    for (std::size_t i = 0; i < set.states.size(); ++i) {
      // Sets and states are numbered from 0 without gaps, as loading stops at the first number
      // that is missing.
      const std::filesystem::path state = dir / "expected" / std::to_string(s) / std::to_string(i);
      spill(state / set.data_path, set.states[i].data);
      spill(state / set.index_path, set.states[i].index);
    }
  }
  spill(dir / "WHY", why);
}

void load_case(const std::filesystem::path& dir, Files& image, std::vector<ExpectedSet>& expected) {
  image.clear();
  std::istringstream lengths(slurp(dir / "LENGTHS"));
  std::size_t length = 0;
  std::string path;
  while (lengths >> length >> path) {
    image[path] = slurp(dir / "files" / path);
    // Puts back the trailing zeros: a file of 16 bytes saved as 10 gets its last six again.
    image[path].resize(length, '\0');
  }
  expected.clear();
  for (std::size_t s = 0; std::filesystem::exists(dir / "expected" / std::to_string(s)); ++s) {
    ExpectedSet set;
    for (std::size_t i = 0; std::filesystem::exists(dir / "expected" / std::to_string(s) / std::to_string(i)); ++i) {
      const std::filesystem::path state = dir / "expected" / std::to_string(s) / std::to_string(i);
      for (const auto& entry : std::filesystem::recursive_directory_iterator(state)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = entry.path().lexically_relative(state).string();
        // The directory walk has no fixed order, so the endings tell the data file from the index.
        if (rel.ends_with(".dat")) set.data_path = rel;
        if (rel.ends_with(".IX")) set.index_path = rel;
      }
      set.states.push_back({slurp(state / set.data_path), slurp(state / set.index_path)});
    }
    expected.push_back(std::move(set));
  }
}

}  // namespace power_cut
