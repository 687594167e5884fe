/*
 * Picks the kit's switches out of the argument list and reads that list from the running process.
 * A repeated /D or /N overrides the earlier one, but an error stays set even if a good switch
 * follows.
 */
#include "door/launch_args.h"

#include "door/text_file.h"

namespace door {

LaunchArgs parse_launch_args(const std::vector<std::string>& args) {
  LaunchArgs result;
  for (const std::string& arg : args) {
    if (arg.size() < 2 || arg[0] != '/') continue;
    std::string value = arg.substr(2);
    switch (arg[1]) {
      case 'D':
      case 'd':
        if (value.empty()) result.error = "/D needs the drop file right after it, e.g. /Ddoor32.sys";
        result.drop_file = value;
        break;
      case 'N':
      case 'n':
        if (auto node = parse_number(value, 1, 9999)) {
          result.node = static_cast<int>(*node);
        } else {
          result.error = "/N needs a node number from 1 to 9999 right after it, e.g. /N3";
        }
        break;
      case 'L':
      case 'l':
        // /Local leaves "ocal" as its value and is ignored.
        if (value.empty()) result.local = true;
        break;
    }
  }
  return result;
}

std::vector<std::string> program_arguments() {
  std::vector<std::string> args;
  std::optional<std::string> raw = read_text_file("/proc/self/cmdline", 1 << 20);
  if (!raw) return args;
  std::size_t start = raw->find('\0');
  // For prog NUL /N3 NUL, start is 4, then 8; 8 + 1 equals the size, so the closing NUL adds no
  // empty argument.
  while (start != std::string::npos && start + 1 < raw->size()) {
    std::size_t end = raw->find('\0', start + 1);
    args.push_back(raw->substr(start + 1, end - start - 1));
    start = end;
  }
  return args;
}

}  // namespace door
