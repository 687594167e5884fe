#pragma once
// Text from outside the program (names and aliases from drop files and
// player records, chat lines from the chat file, whatever another process
// wrote there) reaches a terminal, a caller's or the sysop's, only through
// here (RIP text arguments: screens/rip/rip_text.h). Every control byte, 0..31
// and 127 (ESC, BEL, BS, CR, LF, RIP's ^A and ^B among them), is shown as
// '?'. CP437 glyphs 128..255 stay, so names with national letters survive:
// on the CP437 terminals the game writes for they are letters (0x9B is the
// cent sign, not an 8-bit CSI), and the UTF-8 translation gives each its
// letter, never a C1 control.

#include <string>
#include <string_view>

namespace door {

bool is_printable_byte(char byte);

std::string printable_text(std::string_view text);

// `text` made printable, cut or padded with blanks to exactly `width`.
std::string printable_field(std::string_view text, std::size_t width);

}  // namespace door
