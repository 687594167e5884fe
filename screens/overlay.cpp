/*
 * Reads the resource file into one table of named sections, shared by the whole program, and looks
 * sections up in it. load_overlay must succeed before overlay_lines can find anything.
 */
#include "screens/overlay.h"

#include <fstream>
#include <map>

#include "base/console.h"

namespace screens {
namespace {

std::map<std::string, std::vector<std::string>>& sections() {
  static std::map<std::string, std::vector<std::string>> all;
  return all;
}

std::string unescape(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '^' && i + 1 < line.size() && line[i + 1] == '[') {
      out += '\x1b';
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

}  // namespace

bool load_overlay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::map<std::string, std::vector<std::string>> loaded;
  std::vector<std::string>* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before the prefix, or a bare \"@@\" would open a section with an empty name.
    if (line == "@@") {
      current = nullptr;
    } else if (line.rfind("@@", 0) == 0) {
      // Map entries do not move as others are added, so the pointer stays good. A name met twice
      // continues its earlier section.
      current = &loaded[line.substr(2)];
    } else if (current != nullptr) {
      current->push_back(unescape(line));
    }
  }
  if (in.bad() || loaded.empty()) return false;
  // Swapped in only after a full read, so a failed load keeps the old sections. References given
  // out earlier end here.
  sections() = std::move(loaded);
  return true;
}

const std::vector<std::string>& overlay_lines(const std::string& name) {
  static const std::vector<std::string> none;
  auto it = sections().find(name);
  if (it != sections().end()) return it->second;
  base::console_line("TOLVANE.OVR has no section " + name);
  return none;
}

}  // namespace screens
