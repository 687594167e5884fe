#pragma once
// One key typed ahead. A caller who presses a prompt's key before the
// prompt is drawn (the next seat's turn while another seat plays, an offer
// while the offers are being drawn) has it taken by that prompt, but only
// in the phase the caller saw when typing it: a key typed during the deal
// never becomes an answer to the offers, a move in the turns or anything
// in the next round ("S" is surrender at the offers and stand in the
// turns). Only the newest key waits; the help or a chat message drops it,
// and keys typed into a message are the message's.

#include <cstdint>

namespace game::engine {

// The keys a prompt of a phase step takes ("GIS" at the offers, "HSDP" in
// the turns); every other key acts at once or is dropped.
bool waits_for_prompt(char key);

class TypedAhead {
 public:
  // A key read while the caller's screen showed phase `phase`; it replaces
  // the key that waited.
  void keep(char key, std::uint8_t phase);
  void drop() { key_ = 0; }
  char key() const { return key_; }
  std::uint8_t phase() const { return phase_; }

 private:
  char key_ = 0;
  std::uint8_t phase_ = 0;
};

}  // namespace game::engine
