// tolvsysop NAME: whether NAME, as a caller typed it, is the sysop's
// (SysopName in TOLV.CTL of the current directory) by the game's own rule
// (door/sysop_name.h), for launchers that let callers name themselves.
// Exit 0: it is; 1: it is not; 2: no answer (TOLV.CTL cannot be used, or
// no NAME), with the reason on standard error.

#include <cstdio>

#include "door/control_file.h"
#include "door/sysop_name.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: tolvsysop NAME\n", stderr);
    return 2;
  }
  const door::ControlParse ctl = door::load_control_file("TOLV.CTL");
  if (!ctl.ok) {
    std::fprintf(stderr, "tolvsysop: %s\n", ctl.error.c_str());
    return 2;
  }
  return door::same_person(door::caller_name(argv[1]), door::sysop_name(ctl.settings)) ? 0 : 1;
}
