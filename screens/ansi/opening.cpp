#include "door/caller_text.h"
#include "door/door_driver.h"
#include "screens/ansi/ansi_draw.h"
#include "screens/entries.h"
#include "screens/opening_screens.h"
#include "screens/overlay.h"

namespace screens {
namespace {

constexpr std::size_t kTitleInside = 77;  // the columns between the frame's sides

// The sysop's BBS name centred between the frame's sides.
std::string centred_bbs_name() {
  std::string name = door::printable_text(door::kit.bbs_name).substr(0, kTitleInside);
  const std::size_t left = (kTitleInside - name.size()) / 2;
  return std::string(left, ' ') + name + std::string(kTitleInside - left - name.size(), ' ');
}

}  // namespace

// The title art is one screen of lines; no line end after the last, so a
// 25-line terminal does not scroll it away.
void TITLE_A() {
  std::string screen;
  for (const std::string& line : ansi::section_lines("TITLE", {{"bbs", centred_bbs_name()}})) {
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
