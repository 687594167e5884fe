#include "store/opening_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "keyed/file_io.h"
#include "keyed/lock.h"
#include "keyed/status.h"
#include "store/game_files.h"
#include "store/state.h"

namespace store {
namespace {

// Going on unlocked could make or check the files while another node makes
// them: the failure ends the node, as any lock call's does.
[[noreturn]] void fail(int error) {
  keyed::sf.SFSTATUS = keyed::dos_error_code(error);
  keyed::FATALERROR(state.OPENLOCKNM.substr(0, FILENAMELENGTH), 0);
}

}  // namespace

OpeningLock::OpeningLock() {
  if (!keyed::sf.SHAREOK) return;
  fd_ = keyed::open_file(state.OPENLOCKNM, O_RDWR | O_CREAT);
  if (fd_ < 0) {
    const int error = errno;
    refuse_link(state.OPENLOCKNM);
    if (error == ENOENT) return;  // no DATA directory: the opening itself reports it
    fail(error);
  }
  int error = 0;
  switch (keyed::wait_for_region(fd_, 0, 1, error)) {
    case keyed::RegionWait::locked: return;
    case keyed::RegionWait::patience_over: keyed::region_held_too_long(state.OPENLOCKNM);
    case keyed::RegionWait::failed: fail(error);
  }
}

OpeningLock::~OpeningLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace store
