#pragma once
// Small texts the screens and the engine share.

#include <cstdint>
#include <string>
#include <vector>

#include "screens/round_screens.h"

namespace screens {

// Face code of face n: two base-36 digits ("01" for face 1, "1O" for 60).
// Callers use "01" when no face is chosen.
std::string IN36(std::int16_t n);

// An amount of money as shown to callers: decimal with thousands commas.
std::string STRINGMONEY(std::int32_t amount);

// The seats the table waits for, by alias ("Bob", "Bob and Cy", "Bob, Cy
// and Di") or, when `by_alias` is false, by number ("seat 2", "seats 2, 3
// and 5"). Aliases are shown as printable text.
std::string seats_waited_for(const std::vector<SeatWaitedFor>& seats, bool by_alias);

// A chat line of 21 blanks.
std::string BLANKSTRING21();

}  // namespace screens
