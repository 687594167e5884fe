/*
 * Probes the DATA directory for working region locks and keeps the answer in two places: as an
 * error code in state.RETRYAX and, at start-up, as the switch keyed::sf.SHAREOK.
 */
#include "store/share.h"

#include <sched.h>
#include <string>

#include "base/console.h"
#include "keyed/lock.h"
#include "keyed/status.h"
#include "store/state.h"

namespace store {

std::uint16_t SETSHARERETRY(std::uint16_t pause, std::uint16_t retries) {
  state.CPAUSE = pause;
  state.CRETRY = retries;
  const std::string directory = state.GAMEFILEPATH + "DATA";
  return keyed::region_locks_work(directory.c_str()) ? 0 : SHARE_UNAVAILABLE;
}

bool start_sharing() {
  // Cleared first, so locking is off while the directory is being probed.
  keyed::sf.SHAREOK = false;
  state.POS0 = 0;
  state.RETRYAX = SETSHARERETRY(16, 16);
  keyed::sf.SHAREOK = state.RETRYAX == 0;
  return keyed::sf.SHAREOK;
}

bool start_sharing_on_console() {
  const bool share_ok = start_sharing();
  base::console_line(share_ok ? "Share.exe detected" : "Share.exe not detected");
  return share_ok;
}

// Probes again and refreshes RETRYAX, but leaves SHAREOK as it was.
void restore_sharing() { state.RETRYAX = SETSHARERETRY(1, 3); }

std::uint16_t DV_AWARE_ON() { return 0; }

void DV_PAUSE() { sched_yield(); }

void DV_BEGIN_CRITICAL() {}
void DV_END_CRITICAL() {}

}  // namespace store
