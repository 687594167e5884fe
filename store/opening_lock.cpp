#include "store/opening_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "keyed/status.h"
#include "store/game_files.h"
#include "store/state.h"

namespace store {

OpeningLock::OpeningLock() {
  if (!keyed::sf.SHAREOK) return;
  fd_ = ::open(state.OPENLOCKNM.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return;  // the opening itself reports a directory it cannot use
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_len = 1;
  while (::fcntl(fd_, F_OFD_SETLKW, &fl) != 0) {
    if (errno == EINTR) continue;
    // Going on unlocked could make or check the files while another node
    // makes them: the failure ends the node, as any lock call's does.
    keyed::sf.SFSTATUS = keyed::dos_error_code(errno);
    keyed::FATALERROR(state.OPENLOCKNM.substr(0, FILENAMELENGTH), 0);
  }
}

OpeningLock::~OpeningLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace store
