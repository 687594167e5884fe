/*
 * Turns the parameter list into two independent results: GETSPECIALPARM looks at the "/" switches
 * and read_options at the "-" options, each passing over what belongs to the other. Neither
 * reports an error itself; a bad wait becomes 5 and an unknown option is handed back by name.
 */
#include "base/command_line.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <optional>

namespace base {
namespace {

// The characters after "W": optional leading blanks, then a decimal number
// and nothing else.
std::optional<long> wait_value(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  std::size_t digits_from = i;
  if (text[i] == '+' || text[i] == '-') ++digits_from;
  if (digits_from == text.size()) return std::nullopt;
  long value = 0;
  for (std::size_t k = digits_from; k < text.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
    // Stops long before the multiplication below could overflow; a number this large is out of the
    // accepted range anyway.
    if (value > LONG_MAX / 100) return std::nullopt;
    value = value * 10 + (text[k] - '0');
  }
  return text[i] == '-' ? -value : value;
}

}  // namespace

SpecialParms GETSPECIALPARM(const std::vector<std::string>& parameters) {
  SpecialParms parms;
  std::optional<long> wait = 5;
  // Taken by value, since the folding to upper case changes the string.
  for (std::string p : parameters) {
    for (char& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (p.size() < 2 || p[0] != '/') continue;
    // Only the character after the slash decides, so text following C or Z is ignored.
    switch (p[1]) {
      case 'C':
        parms.CTLLOCALOK = false;
        break;
      case 'W':
        // Overwrites an earlier wait even when malformed: "/W7" then "/Wx" leaves no value, and
        // the result is 5.
        wait = wait_value(p.substr(2));
        break;
      case 'Z':
        parms.ZOK = true;
        break;
      default:
        break;
    }
  }
  parms.COMMANDWAIT = wait && *wait >= 5 && *wait <= 9 ? static_cast<std::int16_t>(*wait) : 5;
  return parms;
}

Options read_options(const std::vector<std::string>& parameters) {
  Options options;
  for (const std::string& p : parameters) {
    if (p == "-h" || p == "--help") {
      options.help = true;
    } else if (!p.empty() && p[0] == '-' && options.unknown.empty()) {
      options.unknown = p;
    }
  }
  return options;
}

std::string GETFILEPATH() {
  char buffer[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink adds no terminating zero, so the length has to come from n.
  std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace base
