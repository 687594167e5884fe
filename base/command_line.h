#pragma once
// The switches of both programs (the maintenance utility acts on /Z only).
// Every parameter is folded to upper case and counts only when it starts
// with "/" and is longer than one character:
//   /C    read TOLV.CTL from the game path instead of the current directory
//   /Wn   command wait of n seconds (5..9; anything else gives 5)
//   /Z    the game path is the program's own directory
// Later parameters override earlier ones. Other switches (the door kit's
// /D, /N, /L) are left to the door kit.

#include <cstdint>
#include <string>
#include <vector>

namespace base {

struct SpecialParms {
  bool CTLLOCALOK = true;
  bool ZOK = false;
  std::int16_t COMMANDWAIT = 5;
};

SpecialParms GETSPECIALPARM(const std::vector<std::string>& parameters);

// The programs' own options, which start with "-" where the switches start
// with "/": "-h" or "--help" anywhere asks for the usage; `unknown` is the
// first other argument starting with "-" (empty when there is none).
struct Options {
  bool help = false;
  std::string unknown;
};

Options read_options(const std::vector<std::string>& parameters);

// The directory of the running program, ending in "/"; empty when it
// cannot be found.
std::string GETFILEPATH();

}  // namespace base
