#pragma once
// Text that callers typed (aliases, chat lines) is shown to other callers,
// so it must never drive their terminals: every control byte (0..31 and
// 127, ESC among them) is shown as '?'. CP437 glyphs 128..255 stay, so
// names with national letters survive.

#include <string>
#include <string_view>

namespace screens {

bool is_printable_byte(char byte);

std::string printable_text(std::string_view text);

// `text` made printable, cut or padded with blanks to exactly `width`.
std::string printable_field(std::string_view text, std::size_t width);

}  // namespace screens
