// Text from outside the program (names, aliases, chat lines) reaches a
// terminal only through the screen text filters: whatever the bytes, what
// comes out is printable, keeps what was printable, and in a RIP command
// stays one harmless text argument.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "door/caller_text.h"
#include "screens/rip/rip_check.h"
#include "screens/rip/rip_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t width = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string shown = door::printable_text(text);
  if (shown.size() != text.size()) __builtin_trap();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!door::is_printable_byte(shown[i])) __builtin_trap();
    if (door::is_printable_byte(text[i]) && shown[i] != text[i]) __builtin_trap();
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte < 32 || byte == 127) __builtin_trap();
  }

  const std::string field = door::printable_field(text, width);
  if (field.size() != width) __builtin_trap();
  if (field.compare(0, std::min(width, shown.size()), shown, 0, std::min(width, shown.size())) != 0) {
    __builtin_trap();
  }

  const std::string argument = screens::rip::text_argument(text);
  const auto parse = screens::rip::check::parse("!|T" + argument + "|#\r\n");
  if (!parse.faults.empty() || parse.commands.size() != 2 || parse.commands[0].text.size() != text.size()) {
    __builtin_trap();
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const char kept = parse.commands[0].text[i];
    if (ch >= 32 && ch <= 126 ? kept != ch : kept != '?') __builtin_trap();
  }
  return 0;
}
