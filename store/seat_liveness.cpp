#include "store/seat_liveness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "keyed/file_io.h"
#include "keyed/status.h"
#include "store/game_files.h"
#include "store/state.h"

namespace store {
namespace {

// The holding descriptor and the asking one are separate opens of the file:
// an open-file-description lock never conflicts with its own description,
// so asking through the holding one would see this node's own bytes free.
// Both belong to one process and one game directory; a forked child or a
// new path opens its own (a child sharing its parent's description would
// leave its byte held after it died).
struct SeatLockFile {
  int hold = -1;
  int ask = -1;
  int error = 0;  // of the opens above
  pid_t owner = 0;
  std::string name;
};

SeatLockFile lock_file;

// 0 when both descriptors are open, else the system's error of the open
// that failed.
int ready() {
  if (lock_file.owner != ::getpid() || lock_file.name != state.SEATLOCKNM) {
    lock_file.error = 0;
    for (int* fd : {&lock_file.hold, &lock_file.ask}) {
      if (*fd >= 0) ::close(*fd);
      *fd = keyed::open_file(state.SEATLOCKNM, O_RDWR | O_CREAT);
      if (*fd < 0) lock_file.error = errno;
    }
    lock_file.owner = ::getpid();
    lock_file.name = state.SEATLOCKNM;
  }
  return lock_file.error;
}

struct flock player_byte(short type, std::int16_t player) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = player;
  fl.l_len = 1;
  return fl;
}

// A node that cannot hold its byte would sit down looking dead to every
// other node, which would free its seat and take its bet and its turn from
// it: such a failure ends the node, as any lock call's does.
[[noreturn]] void liveness_failed(std::int16_t player, int error) {
  refuse_link(state.SEATLOCKNM);
  keyed::sf.SFSTATUS = keyed::dos_error_code(error);
  keyed::FATALERROR(state.SEATLOCKNM.substr(0, FILENAMELENGTH), player);
}

}  // namespace

bool hold_seat_liveness(std::int16_t player) {
  if (!keyed::sf.SHAREOK || player <= 0) return true;
  if (int error = ready()) liveness_failed(player, error);
  struct flock fl = player_byte(F_WRLCK, player);
  while (::fcntl(lock_file.hold, F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    liveness_failed(player, errno);
  }
  return true;
}

bool seat_holder_alive(std::int16_t player) {
  // Without an answer the seat is taken for alive: freeing a live player's
  // seat would take his bet and his turn from him.
  if (!keyed::sf.SHAREOK || player <= 0 || ready() != 0) return true;
  struct flock fl = player_byte(F_WRLCK, player);
  while (::fcntl(lock_file.ask, F_OFD_GETLK, &fl) != 0) {
    if (errno != EINTR) return true;
  }
  return fl.l_type != F_UNLCK;
}

}  // namespace store
