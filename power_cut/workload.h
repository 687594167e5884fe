#pragma once
// A game's worth of changes to the three sets, driven straight through the
// store as the nodes make them: enrolments (enough to split the player
// index's pages), tables made by their first player and deleted by their
// last, seats taken and given up, whole rounds' table and player updates,
// and chat. The same seed gives the same steps.
//
// REQUIRES: the three sets open (store::OPENDATABASE1..3) in one process.

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "store/types.h"

namespace power_cut {

// The three sets opened as a node opens them at its start (at
// store::state.GAMEFILEPATH, made when missing), and closed as it leaves,
// each journal checkpointed.
void open_sets();
void close_sets();

class Workload {
 public:
  // Players are numbered from `first_player` on, so that a workload run on
  // files another one made enrols players of its own.
  Workload(std::uint32_t seed, std::int16_t first_player);

  // One step; empty when it did what it should, else what went wrong.
  std::string step();

 private:
  std::string enrol();
  std::string sit_down();
  std::string leave();
  std::string play_round();
  std::string chat();
  void shuffle(store::DAT208BBB& shoe);
  // A table where this workload seated somebody, or 0 when there is none.
  int occupied_table();

  std::mt19937 random_;
  std::int16_t next_player_;
  std::vector<std::int16_t> players_;
  std::map<int, std::vector<std::int16_t>> seated_;  // by table number, in seat order
};

}  // namespace power_cut
