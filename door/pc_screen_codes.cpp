/*
 * Builds the escape sequences as strings and sends nothing itself.
 */
#include "door/pc_screen_codes.h"

namespace door {

std::string pc_color_sequence(int foreground, int background) {
  // PC colour order (blue = 1, red = 4) against ANSI's (red = 1, blue = 4).
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The leading 0 clears earlier bold and blink. Foreground 12 on background 1 gives ESC
  // [0;1;31;44m.
  std::string sgr = "\x1b[0";
  if (foreground & 8) sgr += ";1";
  if (foreground & 16) sgr += ";5";
  sgr += ";3" + std::to_string(kAnsi[foreground & 7]);
  sgr += ";4" + std::to_string(kAnsi[background & 7]) + "m";
  return sgr;
}

std::string goto_sequence(int column, int line) {
  // The sequence takes the line first, the reverse of the parameters.
  return "\x1b[" + std::to_string(line) + ";" + std::to_string(column) + "H";
}

}  // namespace door
