#pragma once
// A strict reader of RIPscrip 1.54 output, for tests: it parses what a
// screen routine sent and reports every fault. Written so that the same
// rules can be ported to the system tests' Python:
//
//  1. The output is lines ending in CR LF; a lone CR or LF is a fault.
//  2. A line ending in an odd number of backslashes is continued: the last
//     backslash and the line break vanish and the next line is appended.
//  3. Every (joined) line starts with "!|". Nothing else is sent.
//  4. A command is "|", optional level digits ("1" for level 1), one command
//     character, its fixed parameters, and for some commands a text. The
//     table below gives each command's parameters; a parameter is a MegaNum of
//     fixed width (digits 0-9 and upper-case A-Z); x values must be < 640,
//     y values < 350, colours < 16. "P", "p" and "l" take a count n (2..512)
//     and n points.
//  5. A text runs to the next unescaped "|" or the line end. It holds only
//     printable ASCII (0x20-0x7E); "\" must be followed by "\", "|" or "!"
//     (the escapes), and a bare "!" is a fault. The one non-printable command
//     character allowed is ESC in the level-1 query "1<ESC>".
//  6. After the parameters (and text) of a command comes "|" or the line
//     end: no stray characters.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace screens::rip::check {

struct Command {
  std::string name;          // level digits and command character: "B", "1M"
  std::vector<int> numbers;  // the parameters in order
  std::string text;          // unescaped text argument; empty when none
  bool has_text = false;
};

struct Parse {
  std::vector<Command> commands;
  std::vector<std::string> faults;  // empty when the output is valid
};

namespace detail {

// Parameter kinds: width and upper bound (0 = any value of that width).
struct Kind {
  int width;
  int bound;
};
inline constexpr Kind X{2, 640}, Y{2, 350}, C{2, 16}, N1{1, 0}, N2{2, 0}, N3{3, 0}, N4{4, 0},
    N5{5, 0}, N6{6, 0}, N8{8, 0};

struct Syntax {
  std::vector<Kind> params;
  bool text = false;
  bool polygon = false;
};

inline const std::map<std::string, Syntax>& commands() {
  static const std::map<std::string, Syntax> table = {
      {"*", {}}, {"e", {}}, {"E", {}}, {"H", {}}, {">", {}}, {"#", {}},
      {"w", {{N2, N2, N2, N2, N1, N1}}}, {"v", {{X, Y, X, Y}}}, {"g", {{N2, N2}}},
      {"c", {{C}}}, {"Q", {std::vector<Kind>(16, N2)}}, {"a", {{C, N2}}}, {"W", {{N2}}},
      {"m", {{X, Y}}}, {"T", {{}, true}}, {"@", {{X, Y}, true}}, {"Y", {{N2, N2, N2, N2}}},
      {"X", {{X, Y}}}, {"L", {{X, Y, X, Y}}}, {"R", {{X, Y, X, Y}}}, {"B", {{X, Y, X, Y}}},
      {"C", {{X, Y, N2}}}, {"O", {{X, Y, N2, N2, N2, N2}}}, {"o", {{X, Y, N2, N2}}},
      {"A", {{X, Y, N2, N2, N2}}}, {"V", {{X, Y, N2, N2, N2, N2}}}, {"I", {{X, Y, N2, N2, N2}}},
      {"i", {{X, Y, N2, N2, N2, N2}}}, {"Z", {{X, Y, X, Y, X, Y, X, Y, N2}}},
      {"P", {{}, false, true}}, {"p", {{}, false, true}}, {"l", {{}, false, true}},
      {"F", {{X, Y, C}}}, {"=", {{N2, N4, N2}}}, {"S", {{N2, C}}},
      {"s", {std::vector<Kind>(9, N2)}},
      {"1M", {{N2, X, Y, X, Y, N1, N1, N5}, true}}, {"1K", {}},
      {"1B", {{N2, N2, N2, N4, N2, N2, N2, N2, N2, N2, N2, N2, N2, N2, N6}}},
      {"1U", {{X, Y, X, Y, N2, N1, N1}, true}}, {"1I", {{X, Y, N2, N1, N2}, true}},
      {"1C", {{X, Y, X, Y, N1}}}, {"1P", {{X, Y, N2, N1}}}, {"1W", {{N1}, true}},
      {"1T", {{X, Y, X, Y, N2}}}, {"1t", {{N1}, true}}, {"1E", {}},
      {"1D", {{N3, N2}, true}}, {"1\x1b", {{N1, N3}, true}}, {"1G", {{X, Y, X, Y, N2, N2}}},
      {"1R", {{N8}, true}}, {"1F", {{N2, N4}, true}},
  };
  return table;
}

inline int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

class LineReader {
 public:
  LineReader(std::string_view line, Parse& out) : s_(line), out_(out) {}

  void run() {
    if (s_.substr(0, 2) != "!|") return fault("does not start with !|");
    pos_ = 1;
    while (pos_ < s_.size()) {
      if (s_[pos_] != '|') return fault("stray characters after a command");
      ++pos_;
      if (!command()) return;
    }
  }

 private:
  bool command() {
    std::string name;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9' && name.size() < 2) {
      name += s_[pos_++];
    }
    if (pos_ >= s_.size()) return fault("command character missing"), false;
    name += s_[pos_++];
    const auto found = commands().find(name);
    if (found == commands().end()) return fault("unknown command " + name), false;
    Command cmd;
    cmd.name = name;
    const Syntax& syntax = found->second;
    std::vector<Kind> kinds = syntax.params;
    if (syntax.polygon) {
      int n = 0;
      if (!number(N2, n)) return false;
      cmd.numbers.push_back(n);
      if (n < 2 || n > 512) return fault("polygon of " + std::to_string(n) + " points"), false;
      for (int i = 0; i < n; ++i) kinds.insert(kinds.end(), {X, Y});
    }
    for (const Kind kind : kinds) {
      int value = 0;
      if (!number(kind, value)) return false;
      cmd.numbers.push_back(value);
    }
    if (syntax.text) {
      cmd.has_text = true;
      if (!text(cmd.text)) return false;
    }
    out_.commands.push_back(std::move(cmd));
    return true;
  }

  bool number(Kind kind, int& value) {
    value = 0;
    for (int i = 0; i < kind.width; ++i) {
      const int d = pos_ < s_.size() ? digit_value(s_[pos_]) : -1;
      if (d < 0) return fault("bad or short MegaNum"), false;
      value = value * 36 + d;
      ++pos_;
    }
    if (kind.bound > 0 && value >= kind.bound) {
      return fault("value " + std::to_string(value) + " out of range"), false;
    }
    return true;
  }

  bool text(std::string& out) {
    while (pos_ < s_.size() && s_[pos_] != '|') {
      const char c = s_[pos_];
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) {
        return fault("non-printable byte in text"), false;
      }
      if (c == '!') return fault("unescaped ! in text"), false;
      if (c == '\\') {
        if (pos_ + 1 >= s_.size()) return fault("backslash at the end of a text"), false;
        const char next = s_[pos_ + 1];
        if (next != '\\' && next != '|' && next != '!') return fault("bad escape in text"), false;
        out += next;
        pos_ += 2;
        continue;
      }
      out += c;
      ++pos_;
    }
    return true;
  }

  void fault(const std::string& what) {
    out_.faults.push_back(what + " at " + std::to_string(pos_) + " in: " + std::string(s_));
  }

  std::string_view s_;
  Parse& out_;
  std::size_t pos_ = 0;
};

}  // namespace detail

inline Parse parse(std::string_view output) {
  Parse result;
  std::string logical;
  bool continuing = false;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find("\r\n", start);
    if (end == std::string_view::npos) {
      result.faults.push_back("output does not end with CR LF");
      break;
    }
    std::string_view line = output.substr(start, end - start);
    start = end + 2;
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      result.faults.push_back("lone CR or LF in a line");
      continue;
    }
    std::size_t backslashes = 0;
    while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\') ++backslashes;
    const bool continues = backslashes % 2 == 1;
    if (continues) line.remove_suffix(1);
    logical += line;
    continuing = continues;
    if (continuing) continue;
    detail::LineReader(logical, result).run();
    logical.clear();
  }
  if (continuing) result.faults.push_back("continued last line");
  return result;
}

}  // namespace screens::rip::check
