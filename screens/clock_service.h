#pragma once
// The screen unit's clock readings and the play cycle's beat.

#include <cstdint>

namespace screens {

std::int32_t DATESTAMP();  // year * 10000 + month * 100 + day
std::int32_t TIMESTAMP();  // seconds since midnight
std::int32_t TIMEMIN();    // minutes; two readings differ by the minutes between them

// The time stamp at which the next beat of `n` seconds falls due. Beats are
// aligned to multiples of n since midnight, so the nodes of one table keep
// one rhythm and their seat stagger spreads them one second apart. May
// exceed 86400 just before midnight, as the play cycle's comparison expects.
std::int32_t TIMEIMPULSE(std::int16_t n);

// Given the command wait and, in `n`, the number of callers at the table,
// leaves the beat length in `n`: one second per caller and at least two, so
// that with five callers each second of the beat belongs to one seat's node.
// The command wait is the sysop's setting and stays as it is.
void SETPERIODS(std::int16_t& wait, std::int16_t& n);

}  // namespace screens
