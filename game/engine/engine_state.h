#pragma once
// The table engine's process-wide values. The store keeps the lock lengths
// (GAMESIZE, PLAYERSIZE) and WAITPERIOD; the visit state keeps SEATNO,
// PLAYERCODENO and BJKEY.

#include <cstdint>

namespace game::engine {

struct EngineState {
  std::int16_t PCOUNT = 0;   // seats taken, recounted at every beat
  bool NEWOK = false;        // casino entry: the first beat redraws the table
  bool FIRSTIN = false;      // the insurance step draws its prompt afresh
  bool FIRSTPLAY = false;    // the turn step draws its prompt afresh
};

extern EngineState engine;

}  // namespace game::engine
