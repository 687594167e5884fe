/*
 * Turns a BBS drop file into a DropInfo, or into one message that says what is wrong.
 * load_drop_file tells the kind from the file name, tries up to three spellings and hands the text
 * to parse_drop_file, which wraps it in a Fields and picks the parser. A parser must call has()
 * before it reads a line, because text() and number() index the lines unchecked. Fields keeps the
 * first fault while the parsers return plain false, and parse_drop_file then copies that fault
 * into the result.
 */
#include "door/drop_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "door/caller_text.h"
#include "door/sysop_name.h"
#include "door/text_file.h"

namespace door {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// Names lose their control bytes rather than show them as '?': the name is
// the player's key to the records, and the same name must come through
// whatever a writer added.
std::string printable(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (is_printable_byte(ch)) out += ch;
  }
  return out;
}

const char* kind_name(DropKind kind) {
  switch (kind) {
    case DropKind::Door32: return "DOOR32.SYS";
    case DropKind::DoorSys: return "DOOR.SYS";
    case DropKind::DorInfo: return "DORINFO.DEF";
  }
  return "drop file";
}

// The needed lines of one file, each read at most once, with the first fault
// kept for the message.
class Fields {
 public:
  // The lines are views into the text, so the text must outlive this object.
  Fields(DropKind kind, std::string_view text) : kind_(kind), lines_(split_lines(text)) {}

  bool has(std::size_t count) {
    if (lines_.size() >= count) return true;
    if (lines_.empty()) return fault(std::string(kind_name(kind_)) + " is empty");
    return fault(std::string(kind_name(kind_)) + " has " + std::to_string(lines_.size()) +
                 " lines, at least " + std::to_string(count) + " are needed");
  }

  std::string_view text(std::size_t line) const { return trim(lines_[line - 1]); }

  // Gives the value, or nothing after recording a fault that quotes at most the first 20
  // characters, so a long line cannot flood the message.
  std::optional<long long> number(std::size_t line, long long min, long long max) {
    auto value = parse_number(text(line), min, max);
    if (!value) {
      fault(std::string(kind_name(kind_)) + " line " + std::to_string(line) + ": \"" +
            printable(text(line).substr(0, 20)) + "\" is not a number from " +
            std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
  }

  bool fault(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  DropKind kind_;
  std::vector<std::string_view> lines_;
  std::string error_;
};

constexpr long long kMostMinutes = 1'000'000;
// Node 0 names no node: a BBS numbers its nodes from 1.
constexpr int kLeastNode = 1;
constexpr int kMostNode = 9999;

// The parts are joined and handed to caller_name to split, so a format with the full name on one
// line passes an empty last part. Both names are stored even when the result is false for want of
// a first name.
bool set_names(DropInfo& info, std::string_view first, std::string_view last) {
  PersonName name = caller_name(std::string(first) + " " + std::string(last));
  info.user_first_name = name.first;
  info.user_last_name = name.last;
  return !name.first.empty();
}

bool is_local_port(std::string_view port) {
  std::string p = upper(port);
  return p == "COM0" || p == "COM0:";
}

bool parse_door32(Fields& f, DropInfo& info) {
  if (!f.has(11)) return false;
  // All five numbers are read before the test below, in line order, so with several bad ones the
  // message names the lowest line.
  auto comm = f.number(1, 0, 2);
  auto handle = f.number(2, -1, 65535);
  auto minutes = f.number(9, -kMostMinutes, kMostMinutes);
  auto emulation = f.number(10, 0, 99);
  auto node = f.number(11, kLeastNode, kMostNode);
  if (!comm || !handle || !minutes || !emulation || !node) return false;
  info.comm = *comm == 0 ? CommType::Local : *comm == 1 ? CommType::Serial : CommType::Socket;
  info.handle = static_cast<int>(*handle);
  if (info.comm == CommType::Socket && info.handle < 0) {
    return f.fault("DOOR32.SYS line 2: telnet line without a socket handle");
  }
  info.seconds_left = *minutes * 60;
  switch (*emulation) {
    case 1: info.emulation = Emulation::Ansi; break;
    case 2: info.emulation = Emulation::Avatar; break;
    case 3: info.emulation = Emulation::Rip; break;
    case 4: info.emulation = Emulation::Best; break;
    default: info.emulation = Emulation::Ascii; break;
  }
  info.node = static_cast<int>(*node);
  if (!set_names(info, f.text(6), "")) return f.fault("DOOR32.SYS line 6: no caller name");
  return true;
}

bool parse_door_sys(Fields& f, DropInfo& info) {
  if (!f.has(20)) return false;
  auto node = f.number(4, kLeastNode, kMostNode);
  if (!node) return false;
  info.node = static_cast<int>(*node);
  info.comm = is_local_port(f.text(1)) ? CommType::Local : CommType::Serial;
  if (auto seconds = parse_number(f.text(18), -kMostMinutes * 60, kMostMinutes * 60)) {
    info.seconds_left = *seconds;
  } else if (auto minutes = f.number(19, -kMostMinutes, kMostMinutes)) {
    info.seconds_left = *minutes * 60;
  } else {
    return false;
  }
  std::string graphics = upper(f.text(20));
  info.emulation = graphics == "GR"    ? Emulation::Ansi
                   : graphics == "RIP" ? Emulation::Rip
                                       : Emulation::Ascii;
  if (!set_names(info, f.text(10), "")) return f.fault("DOOR.SYS line 10: no caller name");
  return true;
}

// The node comes from the file name, not the text, and is 0 for a plain DORINFO.DEF. The handle
// keeps its default of -1, as in parse_door_sys.
bool parse_dorinfo(Fields& f, DropInfo& info, int node) {
  if (!f.has(12)) return false;
  auto graphics = f.number(10, 0, 99);
  auto minutes = f.number(12, -kMostMinutes, kMostMinutes);
  if (!graphics || !minutes) return false;
  info.node = node;
  info.comm = is_local_port(f.text(4)) ? CommType::Local : CommType::Serial;
  info.emulation = *graphics == 1 || *graphics == 2 ? Emulation::Ansi
                   : *graphics == 3                 ? Emulation::Rip
                                                    : Emulation::Ascii;
  info.seconds_left = *minutes * 60;
  if (!set_names(info, f.text(7), f.text(8))) {
    return f.fault("DORINFO.DEF line 7: no caller name");
  }
  return true;
}

std::string_view file_name_of(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// kind is set only when the result is true, while dorinfo_node is reset to 0 in either case.
bool drop_kind_of(std::string_view path, DropKind& kind, int& dorinfo_node) {
  std::string name = upper(file_name_of(path));
  dorinfo_node = 0;
  if (name == "DOOR32.SYS") {
    kind = DropKind::Door32;
    return true;
  }
  if (name == "DOOR.SYS") {
    kind = DropKind::DoorSys;
    return true;
  }
  constexpr std::string_view kHead = "DORINFO", kTail = ".DEF";
  std::string_view n = name;
  if (n.size() < kHead.size() + kTail.size() || !n.starts_with(kHead) || !n.ends_with(kTail)) {
    return false;
  }
  // For DORINFO12.DEF this is 13 - 7 - 4 = 2 characters, "12"; the size test above keeps the
  // subtraction from going below zero.
  std::string_view digits = n.substr(kHead.size(), n.size() - kHead.size() - kTail.size());
  if (digits.empty()) {
    kind = DropKind::DorInfo;
    return true;
  }
  // The digit test turns away a sign, as in DORINFO+1.DEF, whatever parse_number accepts;
  // parse_number sets the upper limit of 9999.
  bool all_digits = std::all_of(digits.begin(), digits.end(),
                                [](char ch) { return ch >= '0' && ch <= '9'; });
  auto number = parse_number(digits, 0, kMostNode);
  if (!all_digits || !number) return false;
  kind = DropKind::DorInfo;
  dorinfo_node = static_cast<int>(*number);
  return true;
}

DropParse parse_drop_file(DropKind kind, std::string_view text, int dorinfo_node) {
  DropParse result;
  Fields fields(kind, text);
  switch (kind) {
    case DropKind::Door32: result.ok = parse_door32(fields, result.info); break;
    case DropKind::DoorSys: result.ok = parse_door_sys(fields, result.info); break;
    case DropKind::DorInfo: result.ok = parse_dorinfo(fields, result.info, dorinfo_node); break;
  }
  // The parsers record a fault on each path that returns false, so the error is not empty here;
  // info may be partly filled.
  if (!result.ok) result.error = fields.error();
  return result;
}

DropParse load_drop_file(const std::string& path) {
  DropParse result;
  DropKind kind;
  int dorinfo_node = 0;
  if (!drop_kind_of(path, kind, dorinfo_node)) {
    result.error = "Drop file " + path + " is not a DOOR32.SYS, DOOR.SYS or DORINFOn.DEF";
    return result;
  }
  std::string_view name = file_name_of(path);
  std::string dir = path.substr(0, path.size() - name.size());
  std::optional<std::string> text;
  // Only the file name changes case, not the directory. The path as given comes first, so it wins
  // when several spellings exist.
  for (const std::string& candidate : {path, dir + lower(name), dir + upper(name)}) {
    bool too_large = false;
    text = read_text_file(candidate, kMostTextFileBytes, &too_large);
    // An oversized file ends the search at once instead of falling through to another spelling or
    // to the plain cannot-read message.
    if (too_large) {
      result.error = "The drop file " + candidate + " is too large: more than " +
                     std::to_string(kMostTextFileBytes) + " bytes";
      return result;
    }
    if (text) break;
  }
  if (!text) {
    result.error = "Cannot read the drop file " + path;
    return result;
  }
  result = parse_drop_file(kind, *text, dorinfo_node);
  // The parser's message names only the kind, such as DORINFO.DEF, so the path asked for is put in
  // front.
  if (!result.ok) result.error = path + ": " + result.error;
  return result;
}

}  // namespace door
