/*
 * Turns the door's configuration text into settings, or into one message about the first fault
 * found. The loader reads the file and hands its text to the parser, which splits each line into
 * keyword and value, checks the value and stores it; the required keywords are checked after the
 * last line. Settings stored before a failure stay in the result, so only its ok flag tells
 * whether they count. Parsing keeps {node} as it stands, and with_node fills in the number once
 * the node is known.
 */
#include "door/control_file.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "door/text_file.h"

namespace door {
namespace {

constexpr std::size_t kLongestValue = 255;

// Sizes are compared first because std::equal reads b without knowing where it ends. The casts
// matter too: toupper accepts no negative char.
bool same_word(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// Reads a Yes or No into `setting`; false for any other value.
bool read_yes_no(std::string_view value, bool& setting) {
  // Tested before storing, so a bad value leaves the setting as it was.
  if (!same_word(value, "Yes") && !same_word(value, "No")) return false;
  setting = same_word(value, "Yes");
  return true;
}

// Reads the digits as octal with or without a leading 0: "660" gives 6, then 6*8+6 = 54, then
// 54*8+0 = 432, which is 0660.
std::optional<unsigned> parse_file_mode(std::string_view text) {
  constexpr unsigned kOwnerReadWrite = 0600, kOthers = 0007, kAll = 0777;
  if (text.empty() || text.size() > 4) return std::nullopt;
  unsigned mode = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '7') return std::nullopt;
    mode = mode * 8 + static_cast<unsigned>(digit - '0');
  }
  // Three refusals: a bit above 0777, as in 1660; a missing owner read or write bit, as in 0460;
  // any bit for other users, as in 0664. Execute bits for owner and group pass, so 0770 is
  // accepted.
  if (mode > kAll || (mode & kOwnerReadWrite) != kOwnerReadWrite || (mode & kOthers) != 0) {
    return std::nullopt;
  }
  return mode;
}

bool has_control_byte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) {
    auto byte = static_cast<unsigned char>(ch);
    // Tab may stand between keyword and value, so it passes. Bytes from 0x80 up pass too, which
    // lets names hold CP437 letters.
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  });
}

}  // namespace

ControlParse parse_control_file(std::string_view text, std::string_view name) {
  ControlParse result;
  ControlSettings& s = result.settings;
  std::string file(name);
  // Hands back a copy of the result with ok still false, so a caller can return it directly.
  auto fail = [&](int line, std::string_view what) {
    result.error = file + " line " + std::to_string(line) + ": " + std::string(what);
    return result;
  };
  bool have_bbs = false, have_sysop = false;
  int number = 0;
  for (std::string_view raw : split_lines(text)) {
    // Counted before blank lines and comments are skipped, so messages give the line's place in
    // the file.
    ++number;
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == ';') continue;
    // Checked before any part of the line is quoted in a message, so an escape sequence in a
    // keyword is not echoed to the console. Comments were skipped above and may hold such bytes.
    if (has_control_byte(line)) return fail(number, "contains control characters");
    std::size_t gap = line.find_first_of(" \t");
    std::string_view keyword = line.substr(0, gap);
    // A keyword alone on its line has no gap, and substr would throw on npos.
    std::string_view value = gap == std::string_view::npos ? "" : trim(line.substr(gap));
    if (value.empty()) return fail(number, std::string(keyword) + " has no value");
    if (value.size() > kLongestValue) return fail(number, "value longer than 255 characters");

    if (same_word(keyword, "BBSName")) {
      s.bbs_name = value;
      have_bbs = true;
    } else if (same_word(keyword, "SysopName")) {
      PersonName sysop = split_full_name(value);
      s.sysop_first_name = sysop.first;
      s.sysop_last_name = sysop.last;
      have_sysop = true;
    } else if (same_word(keyword, "DropFile")) {
      s.drop_file = value;
    } else if (same_word(keyword, "NodeLog")) {
      s.node_log = value;
    } else if (same_word(keyword, "Charset")) {
      if (same_word(value, "CP437")) {
        s.charset = Charset::Cp437;
      } else if (same_word(value, "UTF8") || same_word(value, "UTF-8")) {
        s.charset = Charset::Utf8;
      } else {
        return fail(number, "Charset must be CP437 or UTF8");
      }
    } else if (same_word(keyword, "Inactivity")) {
      auto minutes = parse_number(value, 0, 24 * 60);
      if (!minutes) return fail(number, "Inactivity must be minutes from 0 to 1440");
      s.inactivity_minutes = static_cast<int>(*minutes);
    } else if (same_word(keyword, "Graphics")) {
      if (same_word(value, "Auto")) {
        s.graphics = ForcedGraphics::Auto;
      } else if (same_word(value, "ANSI")) {
        s.graphics = ForcedGraphics::Ansi;
      } else if (same_word(value, "RIP")) {
        s.graphics = ForcedGraphics::Rip;
      } else {
        return fail(number, "Graphics must be Auto, ANSI or RIP");
      }
    } else if (same_word(keyword, "Local")) {
      if (!read_yes_no(value, s.local)) return fail(number, "Local must be Yes or No");
    } else if (same_word(keyword, "FileMode")) {
      auto mode = parse_file_mode(value);
      if (!mode) {
        return fail(number, "FileMode must be an octal mode that lets the owner read and write "
                            "and other users nothing, as 0660 or 0600");
      }
      s.file_mode = *mode;
    } else if (same_word(keyword, "Rows")) {
      auto rows = parse_number(value, 24, 255);
      if (!rows) return fail(number, "Rows must be a number of screen rows from 24 to 255");
      s.rows = static_cast<int>(*rows);
    } else if (same_word(keyword, "ScreenDiff")) {
      if (!read_yes_no(value, s.screen_diff)) return fail(number, "ScreenDiff must be Yes or No");
    } else {
      // The 255-character limit covers only the value, so the quoted keyword is cut to 40 here.
      return fail(number, "unknown keyword \"" + std::string(keyword.substr(0, 40)) + "\"");
    }
  }
  // No single line is at fault, so the message gives no number. With both missing, BBSName is
  // named first.
  if (!have_bbs || !have_sysop) {
    result.error = file + ": " + (have_bbs ? "SysopName" : "BBSName") + " is missing";
    return result;
  }
  result.ok = true;
  return result;
}

ControlParse load_control_file(const std::string& path) {
  bool too_large = false;
  // Either failure gives no text; the flag decides which message is shown.
  std::optional<std::string> text = read_text_file(path, kMostTextFileBytes, &too_large);
  if (!text) {
    ControlParse result;
    result.error = too_large ? "The door configuration " + path + " is too large: more than " +
                                   std::to_string(kMostTextFileBytes) + " bytes"
                             : "Cannot read the door configuration " + path;
    return result;
  }
  return parse_control_file(*text, path);
}

std::string with_node(std::string_view pattern, int node) {
  constexpr std::string_view kPlaceholder = "{node}";
  std::string out;
  std::string number = std::to_string(node);
  for (std::size_t at = 0; at < pattern.size();) {
    // Near the end substr returns fewer characters, which simply do not match. The number goes
    // straight to the output and is not scanned again: "node{node}.log" with node 12 gives
    // "node12.log".
    if (pattern.substr(at, kPlaceholder.size()) == kPlaceholder) {
      out += number;
      at += kPlaceholder.size();
    } else {
      out += pattern[at++];
    }
  }
  return out;
}

}  // namespace door
