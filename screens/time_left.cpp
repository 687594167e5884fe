// The seconds left in the table's current phase, from section TIME_LEFT of
// TOLVANE.OVR ("{seconds}" filled in). ANSI: the right end of the title bar.
// RIP: the time-left box of the control panel, painted with RIP commands so
// the text window is never touched.

#include <algorithm>

#include "door/door_driver.h"
#include "screens/ansi/ansi_draw.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/table_screens.h"

namespace screens {
namespace {

constexpr int kMostShown = 999;
constexpr int kTimeColour = 15;

std::int32_t seconds_left(std::int32_t deadline, std::int32_t now) {
  return std::clamp(deadline - now, 0, kMostShown);
}

}  // namespace

void WRITETIMELEFT(std::int32_t deadline, std::int32_t now) {
  const auto lines = ansi::section_lines("TIME_LEFT", {{"seconds", std::to_string(seconds_left(deadline, now))}});
  const std::string text = lines.empty() ? std::string() : lines.front();
  if (door::kit.GRAPHICS == door::kGraphicsRip) {
    rip::Scene scene;
    rip::write_line(scene, rip::layout::kTimeLeft, text, kTimeColour, rip::kBlack);
    scene.send();
    return;
  }
  ansi::put_field(ansi::kTimeColumn, ansi::kTitleRow, ansi::kTimeWidth, kTimeColour, ansi::kBar, text);
}

}  // namespace screens
