#pragma once
// The store's process-wide state: the open game files, their lock lengths
// and the sharing-retry setting. One per process; the game program and the
// maintenance utility both reach the shared files through it.

#include <cstdint>
#include <string>

#include "keyed/data_file.h"
#include "keyed/index_file.h"
#include "keyed/journal.h"

namespace store {

// One data file, its index and the lock length this node last read.
struct FileSet {
  keyed::DATAFILE FILE;
  keyed::INDEXFILE INDEX;
  std::string FILENM;   // FILENAME: at most 66 characters
  std::string INDEXNM;  // FILENAME
  // Every change of the two files passes through it (keyed/journal.h).
  keyed::JOURNAL JOURNAL;
  std::string JOURNALNM;
  // The lock region's length: the file's size in records as last read here.
  // Changed only outside a lock, so an unlock names the region its lock took.
  std::int32_t SIZE = 0;
};

struct State {
  std::string GAMEFILEPATH;  // empty, or ends in '/'
  FileSet GAME;    // table file: GAMEFILE, GAMEINDEX, GAMESIZE
  FileSet PLAYER;  // player file: PLAYERFILE, PLAYERINDEX, PLAYERSIZE
  FileSet CHAT;    // chat file: CHATFILE, CHATINDEX, CHATSIZE
  std::string OPENLOCKNM;  // beside the data files; see game_files.cpp
  std::string SEATLOCKNM;  // beside the data files; see seat_liveness.h
  std::int32_t POS0 = 0;  // start of every lock region
  bool NEWYES = false;    // start-up made one of the data files

  // Sharing-retry setting last handed to the system, and its answer.
  std::uint16_t CPAUSE = 16;
  std::uint16_t CRETRY = 16;
  std::uint16_t RETRYAX = 0;

  // The node's current command wait in seconds; the table time-outs derive
  // from it. The game program keeps its WAITPERIOD here.
  std::int16_t WAITPERIOD = 5;
};

extern State state;

}  // namespace store
