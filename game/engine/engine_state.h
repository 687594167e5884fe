#pragma once
// The table engine's process-wide values. The store keeps the lock lengths
// (GAMESIZE, PLAYERSIZE) and WAITPERIOD; the visit state keeps SEATNO,
// PLAYERCODENO and BJKEY.

#include <cstdint>

namespace game::engine {

struct EngineState {
  std::int16_t PCOUNT = 0;   // seats taken, recounted at every beat
  bool NEWOK = false;        // casino entry: the first beat redraws the table
  // The insurance step and the turn step draw their prompt when these are
  // set: once the cards are picked up, after a move that changes what the
  // turn offers, and after the whole table was drawn afresh. The help and
  // the chat lie over the prompt and leave it as it was (door::lay_cover).
  bool FIRSTIN = false;
  bool offers_drawn = false; // the insurance step's prompt is on the screen
  // The caller's turn is at a split's second hand: the turn's mark stands
  // at that hand rather than at the first.
  bool second_hand_in_play = false;
  bool FIRSTPLAY = false;
};

extern EngineState engine;

}  // namespace game::engine
