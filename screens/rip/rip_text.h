#pragma once
// Text arguments of RIP commands. Whatever a caller typed (aliases, chat
// lines) reaches other callers only through here: each byte outside printable
// 7-bit ASCII becomes '?', so no control, escape or CP437 byte is sent, and
// the three characters that would end or split a command are escaped, so the
// text stays one harmless argument.

#include <string>
#include <string_view>

namespace screens::rip {

// `text` made printable and escaped for the text argument of a command.
std::string text_argument(std::string_view text);

}  // namespace screens::rip
