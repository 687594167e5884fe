#pragma once
// The table engine's process-wide values. The store keeps the lock lengths
// (GAMESIZE, PLAYERSIZE) and WAITPERIOD; the visit state keeps SEATNO,
// PLAYERCODENO and BJKEY.

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// A settlement of the caller's seat that happened while the screen took no
// output (the help was on it): drawn when the table is drawn again.
struct UnseenSettlement {
  bool pending = false;
  store::DATXBBB dealer{};  // the dealer's hand
  bool won = false;
  std::int32_t paid = 0;
};

struct EngineState {
  std::int16_t PCOUNT = 0;   // seats taken, recounted at every beat
  bool NEWOK = false;        // casino entry: the first beat redraws the table
  bool FIRSTIN = false;      // the insurance step draws its prompt afresh
  bool offers_drawn = false; // the insurance step's prompt is on the screen
  // The caller's turn is at a split's second hand: the turn's mark stands
  // at that hand rather than at the first.
  bool second_hand_in_play = false;
  bool FIRSTPLAY = false;    // the turn step draws its prompt afresh
  // The chat (a seat choice or a message being typed) or the help has the
  // caller's keys: the steps run their deadlines and time-outs but take no
  // key and draw no prompt until the keys come back.
  bool keys_away = false;
  UnseenSettlement unseen;
  // Until this time (base::clock_ms) the caller reads a result drawn late:
  // the next bet entry does not open over it.
  std::int64_t result_shown_until = 0;
};

extern EngineState engine;

}  // namespace game::engine
