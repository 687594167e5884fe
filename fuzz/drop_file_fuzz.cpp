// Drop files come from the BBS and may be anything: the parsers must answer
// every input with a result or a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "door/drop_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  auto kind = static_cast<door::DropKind>(data[0] % 3);
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  door::DropParse result = door::parse_drop_file(kind, text, 1);
  if (result.ok == !result.error.empty()) __builtin_trap();
  if (result.ok && (result.info.user_first_name.empty() || result.info.user_first_name.size() > 30 ||
                    result.info.user_last_name.size() > 30)) {
    __builtin_trap();
  }
  door::DropKind named;
  int node;
  door::drop_kind_of(text, named, node);
  return 0;
}
