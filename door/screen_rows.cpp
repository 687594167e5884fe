/*
 * Sends the cursor query, then reads keys until a report or the deadline, setting other keys aside
 * to hand back in order.
 */
#include "door/screen_rows.h"

#include <chrono>
#include <vector>

namespace door {

int ask_screen_rows(CallerLine& line, int real_ms, LineState& state) {
  using namespace std::chrono;
  state = line.send("\x1b[999;999H\x1b[6n");
  if (state != LineState::Ok) return 0;
  // The deadline is fixed once, so keys typed meanwhile do not prolong the wait.
  const auto end = steady_clock::now() + milliseconds(real_ms);
  int rows = 0;
  std::vector<Key> typed;
  while (rows == 0) {
    const auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
    if (left <= 0) break;
    Key key;
    state = line.next_key(key, static_cast<int>(left));
    if (state == LineState::Quiet) break;
    if (state != LineState::Ok) return 0;
    if (key.kind == KeyKind::CursorReport) {
      rows = key.row;
    } else {
      typed.push_back(key);
    }
  }
  // Running out of time is no failure: Quiet becomes Ok, with 0 rows.
  state = LineState::Ok;
  line.unread(typed);
  return rows;
}

}  // namespace door
