#pragma once
// Small texts the screens and the engine share.

#include <cstdint>
#include <string>

namespace screens {

// Face code of face n: two base-36 digits ("01" for face 1, "1O" for 60).
// Callers use "01" when no face is chosen.
std::string IN36(std::int16_t n);

// An amount of money as shown to callers: decimal with thousands commas.
std::string STRINGMONEY(std::int32_t amount);

// A chat line of 21 blanks.
std::string BLANKSTRING21();

}  // namespace screens
