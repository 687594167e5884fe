/*
 * Holds one terminal's saved settings between entering and leaving raw mode, so only one
 * descriptor can be raw at a time.
 */
#include "door/raw_terminal.h"

#include <termios.h>
#include <unistd.h>

namespace door {
namespace {

int raw_fd = -1;
termios saved{};

}  // namespace

void enter_raw_mode(int fd) {
  // While raw mode is on, a second call stops before tcgetattr, which would overwrite the saved
  // settings with raw ones.
  if (raw_fd >= 0 || !::isatty(fd) || ::tcgetattr(fd, &saved) != 0) return;
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON | IXOFF);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  // A blocking read returns from the first byte on, with no timer.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &raw) == 0) raw_fd = fd;
}

void leave_raw_mode() {
  if (raw_fd < 0) return;
  ::tcsetattr(raw_fd, TCSANOW, &saved);
  raw_fd = -1;
}

}  // namespace door
