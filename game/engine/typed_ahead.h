#pragma once
// One key typed ahead. A caller who presses a prompt's key a moment before
// the prompt is drawn (a fast caller typing ahead of the screen: the turn
// right after answering the offers) has it taken by that prompt, on three
// conditions: it was typed in the phase the prompt belongs to ("S" is
// surrender at the offers and stand in the turns), at most kTypedAheadMs
// before the prompt appeared, and not while another seat had its turn. A
// key typed while the caller waits for the others never acts on the
// caller's own hand later; keys nothing takes are dropped. Only the newest
// key waits; the help or a chat message drops it, and keys typed into a
// message are the message's.

#include <cstdint>

namespace game::engine {

// How long before its prompt appears a key typed ahead still counts (game
// clock milliseconds).
inline constexpr std::int64_t kTypedAheadMs = 1000;

// The keys a prompt of a phase step takes ("GIS" at the offers, "HSDP" in
// the turns); every other key acts at once or is dropped.
bool waits_for_prompt(char key);

// Whether a key typed in phase `typed_phase` at `typed_at` is still one for
// a prompt of phase `phase` appearing at `now` (clock milliseconds).
bool typed_for_prompt(std::uint8_t typed_phase, std::int64_t typed_at, std::uint8_t phase,
                      std::int64_t now);

class TypedAhead {
 public:
  // A key read at `now` while the caller's screen showed phase `phase`;
  // `others_turn` when it showed another seat's turn, where a prompt's key
  // is dropped at once. It replaces the key that waited.
  void keep(char key, std::uint8_t phase, bool others_turn, std::int64_t now);
  // The key no prompt of the caller's can take any more is dropped: one
  // past its time, or any once another seat's turn has begun.
  void expire(bool others_turn, std::int64_t now);
  void drop() { key_ = 0; }
  char key() const { return key_; }
  std::uint8_t phase() const { return phase_; }
  std::int64_t typed_at() const { return typed_at_; }

 private:
  char key_ = 0;
  std::uint8_t phase_ = 0;
  std::int64_t typed_at_ = 0;
};

}  // namespace game::engine
