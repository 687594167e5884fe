/*
 * Sends the query, then gathers typed characters until the answer is complete or the time is up.
 * If the line fails, the result is false and `state` keeps the reason.
 */
#include "door/rip_query.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace door {
namespace {

constexpr std::string_view kPrefix = "RIPSCRIP";

}  // namespace

bool is_rip_answer(std::string_view typed) {
  constexpr std::size_t kVersionDigits = 6;
  std::size_t at = typed.find(kPrefix);
  if (at == std::string_view::npos) return false;
  // In RIPSCRIP015410 this is 015410; anything after the six digits is ignored.
  std::string_view version = typed.substr(at + kPrefix.size());
  return version.size() >= kVersionDigits &&
         std::all_of(version.begin(), version.begin() + kVersionDigits,
                     [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool terminal_speaks_rip(CallerLine& line, int real_ms, LineState& state) {
  using namespace std::chrono;
  state = line.send("\r\x1b[!\x1b[0m\r");
  if (state != LineState::Ok) return false;
  // One fixed end for the whole wait: each key gets only the time left, so steady typing cannot
  // prolong it.
  const auto end = steady_clock::now() + milliseconds(real_ms);
  std::string typed;
  while (!is_rip_answer(typed)) {
    auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
    if (left <= 0) break;
    Key key;
    state = line.next_key(key, static_cast<int>(left));
    // Silence is an ordinary outcome, so `state` becomes Ok below.
    if (state == LineState::Quiet) break;
    if (state != LineState::Ok) return false;
    if (key.typed() != 0) typed += key.typed();
  }
  state = LineState::Ok;
  line.discard_keys();
  // A terminal that names itself but garbles its version still draws RIP.
  return typed.find(kPrefix) != std::string::npos;
}

}  // namespace door
