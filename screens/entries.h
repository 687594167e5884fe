#pragma once
// Keys and entry fields of the caller's terminal.

#include <cstdint>
#include <string>

namespace screens {

char READCHAR();   // waits for the next key
char SPEEDCHAR();  // the waiting key, or 0 after at most about 20 ms

// The bet entry: a number of at most `digits` digits between `minimum` and
// `maximum`; 0 = no bet this round. Gives up with 0 when the time stamp
// `deadline` passes (the betting phase is over). `quit` is set when the
// caller leaves the table from the entry.
void INPUT_AMT(std::uint8_t digits, std::int16_t maximum, std::int16_t minimum,
               std::int16_t& amount, std::uint8_t& unused, bool& quit, std::int32_t deadline);

// A one-line field of `length` cells after column `column` of row `row`;
// the caller reads only `text`.
void FRAMEENTRY(std::uint8_t length, std::uint8_t column, std::uint8_t row, std::string& text,
                bool& b1, bool& b2, std::uint8_t flag);

}  // namespace screens
