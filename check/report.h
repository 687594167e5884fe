#pragma once
// How tolvcheck tells the sysop what it found: one block per file set,
//
//   Player.dat, Player.IX: 2 faults
//     ! Player.IX: page 3 item 5 is out of key order
//     ! record 7 has no key
//     - Player.jnl: the last step of a process that died there was completed
//     tolvcheck --repair rebuilds Player.IX from the records
//
// "!" marks a fault, "-" a note. Text taken from the files (keys) reaches the
// terminal only as printable ASCII; any other byte is shown as \xNN.

#include <string>

#include "check/file_set_check.h"

namespace check {

std::string printable(const std::string& text);

// `title` names the set; `repairing` says the report is a repair's, which
// offers no repair.
std::string format_set(const std::string& title, const std::string& index_name,
                       const SetReport& report, bool repairing);

}  // namespace check
