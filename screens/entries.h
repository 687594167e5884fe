#pragma once
// Keys and entry fields of the caller's terminal.
//
// READCHAR and SPEEDCHAR read the caller's single-key answers, and every
// answer takes either case: they give letters in upper case, so 'y' answers
// 'Y' and 'x' leaves the table wherever 'X' does. The entry fields and the
// chat editor keep the keys as typed. Keys come whole from the door kit
// (door/key_decoder.h): Enter is 13, Backspace (BS or DEL) 8, Escape 27,
// and cursor, editing and function keys type nothing, so that an arrow key
// neither ends a field like Escape nor types its letters; READCHAR waits on
// past them and SPEEDCHAR takes them as no key. The rules of a field, key
// by key, are entry_field.h's; the bet entry is the play cycle's mode.

#include <cstdint>
#include <string>

#include "door/keys.h"

namespace screens {

char READCHAR();   // waits for the next key
char SPEEDCHAR();  // the waiting key, or 0 after at most about 20 ms (or for a key typing nothing)

// The key as READCHAR and SPEEDCHAR give it: letters in upper case, 0 for
// a key typing nothing.
char answer_of(const door::Key& key);

// As SPEEDCHAR, waiting at most `real_ms` real milliseconds (0: only a key
// already typed).
char answer_within(int real_ms);

// A one-line field of `length` cells (1..78) after column `column` of row
// `row`; the caller paints the field first. Printable characters (32..126)
// are echoed while the field has room, Backspace takes the last one back, Enter or Escape ends
// the entry with the text typed so far; every other key is ignored. `b1` is
// set to true when Escape ended it and left alone otherwise; `b2` and
// `flag` are not used. Column 0 is a field filling the text window the
// caller has just set up (a RIP caller's): typed at the window's cursor,
// with no cursor moves, a rubout as Backspace, blank, Backspace.
void FRAMEENTRY(std::uint8_t length, std::uint8_t column, std::uint8_t row, std::string& text,
                bool& b1, bool& b2, std::uint8_t flag);

}  // namespace screens
