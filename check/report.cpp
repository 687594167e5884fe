/*
 * Builds the text block for one report as a single string: the title line with its fault count
 * first, then faults, notes and the repair offer.
 */
#include "check/report.h"

#include <cstdio>

namespace check {

// The backslash is escaped too, as \x5C, so a literal \x7F in the text cannot be mistaken for an
// escaped DEL byte.
std::string printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string format_set(const std::string& title, const std::string& index_name,
                       const SetReport& report, bool repairing) {
  const std::size_t n = report.faults.size();
  std::string out = title + ": ";
  out += n == 0 ? "sound" : std::to_string(n) + (n == 1 ? " fault" : " faults");
  out += "\n";
  for (const std::string& fault : report.faults) out += "  ! " + printable(fault) + "\n";
  for (const std::string& note : report.notes) out += "  - " + printable(note) + "\n";
  if (report.repairable && !repairing) {
    out += "  tolvcheck --repair rebuilds " + index_name + " from the records\n";
  }
  return out;
}

}  // namespace check
