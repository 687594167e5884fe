#pragma once
// Values the screen unit shares with the game program.

#include <cstdint>
#include <string>

namespace screens {

struct UnitValues {
  bool ICONSOK = false;      // the RIP terminal can show face pictures
  std::int16_t TMPARM = 5;
  std::int16_t FACENO = 0;   // the caller's face number; 0 = none chosen
  std::string MYFACE;        // the caller's face code (IN36) for RIP screens
  std::string SC1, SC2;      // the two chat lines being typed
  std::int32_t MASTERDATE = 0;
  std::int32_t MASTERTIME = 0;
  std::int32_t BEGINMIN = 0;
};

extern UnitValues unit;

}  // namespace screens
