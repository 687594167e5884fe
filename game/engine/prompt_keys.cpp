/*
 * Turns a key into a move or an answer, and builds each prompt's list of keys by trying letters on
 * that same switch, so the two agree on every letter tried.
 */
#include "game/engine/prompt_keys.h"

#include <string_view>

namespace game::engine {
namespace {

// The keys of `letters` that `takes` gives a move or an answer.
template <typename Takes>
std::string keys_taken(std::string_view letters, Takes takes) {
  std::string keys;
  for (const char key : letters) {
    // Keeps the order of `letters` and leaves no gap: with split but no double down, "HSDP" gives
    // "HSP".
    if (takes(key)) keys += key;
  }
  return keys;
}

}  // namespace

TurnMove turn_move(char key, const TurnChoices& choices) {
  switch (key) {
    case 'H': return TurnMove::hit;
    case 'S': return TurnMove::stand;
    case 'D': return choices.double_down ? TurnMove::double_down : TurnMove::none;
    case 'P': return choices.split ? TurnMove::split : TurnMove::none;
    case 'X': return TurnMove::leave;
    default: return TurnMove::none;
  }
}

std::string turn_keys(const TurnChoices& choices) {
  // A new move needs its letter here as well as in turn_move, or the list lacks it.
  return keys_taken("HSDP", [&](char key) { return turn_move(key, choices) != TurnMove::none; });
}

OfferAnswer offer_answer(char key, bool insurance) {
  switch (key) {
    case 'G': return OfferAnswer::go_on;
    case 'I': return insurance ? OfferAnswer::insure : OfferAnswer::none;
    // The same letter means stand in turn_move, so the two prompts' keys are not interchangeable.
    case 'S': return OfferAnswer::surrender;
    case 'X': return OfferAnswer::leave;
    default: return OfferAnswer::none;
  }
}

std::string offer_keys(bool insurance) {
  return keys_taken("GIS", [&](char key) { return offer_answer(key, insurance) != OfferAnswer::none; });
}

}  // namespace game::engine
