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
  // The chat (a seat choice or a message being typed) or the help has the
  // caller's keys: the steps run their deadlines and time-outs but take no
  // key and draw no prompt until the keys come back.
  bool keys_away = false;
};

extern EngineState engine;

}  // namespace game::engine
