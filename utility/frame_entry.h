#pragma once
// The utility's one-line entry field on the local console.

#include <cstdint>
#include <string>

#include "utility/console.h"

namespace utility {

// The operator types into the `length` cells (1..78) after column `column`
// of row `row`; the caller paints the field first. Key codes 32..126 are
// typed and echoed while the field has room (ignored when it is full), 8
// takes the last one back, 13 (Enter) and 27 (Escape) end the entry with the
// text typed so far, and every other code is ignored: a two-code key is two
// codes, its 0 ignored and its second code taken by these same rules. The
// cursor rests after the last character typed, or on it when the field is
// full. `escaped` is set when Escape ended the entry and left alone
// otherwise; `spare` is not used.
void FRAMEENTRY(Console& console, std::uint8_t length, std::uint8_t column, std::uint8_t row,
                std::uint8_t spare, std::string& text, bool& escaped);

}  // namespace utility
