#pragma once
// MegaNums: the base-36 numbers of RIPscrip parameters, digits 0-9 then A-Z,
// always written upper case and padded to the parameter's full width.

#include <string>

namespace screens::rip {

// `value` in `width` base-36 digits. REQUIRES: 0 <= value < 36^width.
std::string meganum(int value, int width = 2);

}  // namespace screens::rip
