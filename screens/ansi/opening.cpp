#include "door/door_driver.h"
#include "screens/entries.h"
#include "screens/opening_screens.h"
#include "screens/overlay.h"

namespace screens {

// The title art is one screen of lines; no line end after the last, so a
// 25-line terminal does not scroll it away.
void TITLE_A() {
  std::string screen;
  for (const std::string& line : overlay_lines("TITLE")) {
    if (!screen.empty()) screen += "\r\n";
    screen += line;
  }
  door::SWRITE(screen);
}

void PAUSE_ANSI() {
  for (const std::string& line : overlay_lines("PAUSE")) door::SWRITE(line);
  READCHAR();
}

}  // namespace screens
