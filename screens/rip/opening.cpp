#include <chrono>

#include "door/door_driver.h"
#include "screens/opening_screens.h"
#include "screens/overlay.h"
#include "screens/rip/meganum.h"
#include "screens/rip/opening_query.h"
#include "screens/rip/rip_text.h"
#include "screens/unit_state.h"

namespace screens {
namespace {

// A RIP terminal takes a few round trips to look at its disk; one that does
// not answer by then never will.
constexpr int kAnswerMs = 1500;

// Every RIP line ends with CR LF: a terminal runs the last command of a line
// only when the line ends, and a key is awaited next.
void send_rip_lines(const char* section) {
  std::string lines;
  for (const std::string& line : overlay_lines(section)) lines += line + "\r\n";
  door::SWRITE(lines);
}

// The BBS's name in the copyright box's free line, centred in 8-pixel
// glyphs and cut to the box.
std::string bbs_name_line() {
  constexpr std::size_t kBoxGlyphs = 44;
  constexpr int kLineY = 182;
  const std::string name = door::kit.bbs_name.substr(0, kBoxGlyphs);
  const int x = 320 - 4 * static_cast<int>(name.size());
  return "!|c0A|@" + rip::meganum(x) + rip::meganum(kLineY) + rip::text_argument(name) + "\r\n";
}

}  // namespace

void SHOWCOPYRIGHT() {
  send_rip_lines("COPYRIGHTR");
  if (!door::kit.bbs_name.empty()) door::SWRITE(bbs_name_line());
}

void SHOWCONTINUER() { send_rip_lines("CONTINUER"); }

void QUERYREMOTE() {
  using namespace std::chrono;
  unit.ICONSOK = false;
  door::SWRITELN(icon_query_line());
  const auto end = steady_clock::now() + milliseconds(kAnswerMs);
  std::string answer;
  for (;;) {
    const auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
    if (left <= 0) return;
    std::optional<door::Key> key = door::poll_key(static_cast<int>(left));
    if (!key) continue;
    if (key->kind == door::KeyKind::Enter) break;
    if (key->typed() != 0) answer += key->typed();
  }
  unit.ICONSOK = icons_answer_yes(answer);
}

}  // namespace screens
