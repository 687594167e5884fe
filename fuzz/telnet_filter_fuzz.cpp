// What a telnet client sends is untrusted: the filter must take any byte
// stream, in any split, and answer only with whole negotiation commands;
// the key decoder after it must take whatever data comes through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "door/charset.h"
#include "door/key_decoder.h"
#include "door/telnet_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  door::TelnetFilter filter(data[0] & 1);
  filter.opening();
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string keys, replies;
  std::size_t chunk = 1 + data[0] / 2;
  while (!rest.empty()) {
    std::size_t n = rest.size() < chunk ? rest.size() : chunk;
    filter.feed(rest.substr(0, n), keys, replies);
    rest.remove_prefix(n);
  }
  if (keys.size() > size - 1 || replies.size() % 3 != 0) __builtin_trap();
  for (std::size_t i = 0; i < replies.size(); i += 3) {
    if (static_cast<unsigned char>(replies[i]) != 255) __builtin_trap();
  }
  door::Utf8ToCp437 decoder;
  std::string cp437;
  for (char ch : keys) decoder.feed(static_cast<unsigned char>(ch), cp437);
  door::cp437_to_utf8(cp437);
  door::KeyDecoder key_decoder;
  std::vector<door::Key> decoded;
  key_decoder.feed(cp437, decoded);
  key_decoder.finish(decoded);
  if (decoded.size() > cp437.size()) __builtin_trap();  // no byte makes two keys
  return 0;
}
