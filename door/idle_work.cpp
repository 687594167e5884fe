/*
 * Keeps one installed function for the whole program. Each IdleWork saves the one before it and
 * puts it back when destroyed, so nested objects must end in reverse order of creation.
 */
#include "door/idle_work.h"

#include <utility>

namespace door {
namespace {

std::function<void()> installed;
bool installed_quiet = false;
bool running = false;

}  // namespace

IdleWork::IdleWork(std::function<void()> work, bool quiet)
    : previous_(std::exchange(installed, std::move(work))),
      previous_quiet_(std::exchange(installed_quiet, quiet)) {}

IdleWork::~IdleWork() {
  installed = std::move(previous_);
  installed_quiet = previous_quiet_;
}

void run_idle_work() {
  if (!installed || running) return;
  running = true;
  // The destructor clears the flag even when the work throws.
  struct Done {
    ~Done() { running = false; }
  } done;
  installed();
}

bool output_held() { return running && installed_quiet; }

bool idle_work_installed() { return static_cast<bool>(installed); }

}  // namespace door
