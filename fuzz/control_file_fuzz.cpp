// TOLV.CTL is edited by hand: every input gets settings or a message.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "door/control_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  door::ControlParse result = door::parse_control_file(text, "TOLV.CTL");
  if (result.ok == !result.error.empty()) __builtin_trap();
  if (result.ok) {
    const door::ControlSettings& s = result.settings;
    if (s.inactivity_minutes < 0 || s.inactivity_minutes > 1440) __builtin_trap();
    door::with_node(s.drop_file, 9999);
  }
  return 0;
}
