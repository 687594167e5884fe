#pragma once
// TOLVANE from start to end: switches, file sharing, game path, the screen
// unit's resources, the exit procedure, the door kit, the opening screens,
// the data files, then the caller's visit. Every end goes through
// base::Halt: exit code 1 only when TOLVANE.OVR cannot be loaded, 0
// otherwise.

#include <string>
#include <vector>

namespace game {

// `parameters`: the program's arguments after its name.
[[noreturn]] void run_tolvane(const std::vector<std::string>& parameters);

}  // namespace game
