#pragma once
// The cards this node has drawn at each place, so that a card drawn into a
// lower slot (the dealer's hole card turned up) can lay the overlapping
// cards of the higher slots back on top of it.

#include <cstdint>

#include "screens/rip/scene.h"

namespace screens::rip {

inline constexpr std::uint8_t kFaceDown = 254;

// Draws `card` (1..52, or kFaceDown) at place 1..7, slot 1..10, then the
// higher slots drawn before. Anything out of range draws nothing.
void draw_hand_card(Scene& scene, std::uint8_t place, std::uint8_t slot, std::uint8_t card);

// The table picture was drawn afresh: no card is on it.
void forget_hands();
// No card is left at `place` (its seat was given up).
void forget_hand(std::uint8_t place);

}  // namespace screens::rip
