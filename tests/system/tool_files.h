#pragma once
// How the system tests' record tools open a game directory: as a node does,
// with the same locks, and with the files closed on every end.

#include <string>

#include "base/halt.h"
#include "keyed/status.h"
#include "store/game_files.h"
#include "store/share.h"
#include "store/state.h"

namespace tools {

inline void close_game_files() {
  store::CLEANUP1();
  store::CLEANUP2();
  store::CLEANUP3();
}

// False when the data directory cannot be locked.
inline bool open_game_files(const std::string& game_path) {
  keyed::unit_startup();
  store::state.GAMEFILEPATH = game_path;
  if (!store::start_sharing()) return false;
  store::SETFILEPATHS(store::state.GAMEFILEPATH);
  base::install_exit_proc(close_game_files);
  bool created = false;
  store::OPENDATABASE1(created);
  store::OPENDATABASE2(created);
  store::OPENDATABASE3(created);
  return true;
}

}  // namespace tools
