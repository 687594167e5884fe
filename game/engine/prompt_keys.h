#pragma once
// What a key means at the caller's own prompts of a round: the offers
// before the turns and the turn itself. Keys arrive as the play cycle
// reads them (screens::answer_of: letters in upper case, cursor and
// function keys as no key), so 'h' hits and the left arrow does nothing.

#include <string>

#include "game/engine/turn_choices.h"

namespace game::engine {

enum class TurnMove { none, hit, stand, double_down, split, leave };

// A move the hand offers now; double and split only where `choices` allow
// them. Any other key (the help and the chat included) is no move.
TurnMove turn_move(char key, const TurnChoices& choices);

// The keys of the moves `choices` offer ("HS", "HSD", ...; leaving is the
// cycle's own key).
std::string turn_keys(const TurnChoices& choices);

enum class OfferAnswer { none, go_on, insure, surrender, leave };

// An answer to the offers; insurance only where `insurance` is offered and
// affordable.
OfferAnswer offer_answer(char key, bool insurance);

// The keys of the answers offered ("GS" or "GIS").
std::string offer_keys(bool insurance);

}  // namespace game::engine
