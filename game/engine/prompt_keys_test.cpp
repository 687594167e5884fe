#include "game/engine/prompt_keys.h"

#include <gtest/gtest.h>

#include "door/keys.h"
#include "screens/entries.h"

namespace game::engine {
namespace {

using door::character_key;
using door::Key;
using door::KeyKind;

// Keys as the terminal sends them, through the cycle's reading of a key:
// either case is one key, and no cursor or function key is ever a letter
// (the left arrow ends in D, the right arrow in C).
TEST(PromptKeysTest, TheTurnTakesItsLettersInEitherCaseAndNothingElse) {
  const TurnChoices both{true, false, true, true};
  const TurnChoices plain{true, false, false, false};
  struct Case {
    Key key;
    const TurnChoices& choices;
    TurnMove move;
  } cases[] = {
      {character_key('h'), plain, TurnMove::hit},
      {character_key('H'), plain, TurnMove::hit},
      {character_key('s'), plain, TurnMove::stand},
      {character_key('d'), both, TurnMove::double_down},
      {character_key('D'), plain, TurnMove::none},  // not on this hand
      {character_key('p'), both, TurnMove::split},
      {character_key('P'), plain, TurnMove::none},
      {character_key('x'), plain, TurnMove::leave},
      {character_key('X'), both, TurnMove::leave},
      {character_key('g'), both, TurnMove::none},  // the offers' keys
      {character_key('i'), both, TurnMove::none},
      {character_key('?'), both, TurnMove::none},  // the help and the chat are the cycle's
      {character_key('c'), both, TurnMove::none},
      {character_key('1'), both, TurnMove::none},
      {Key{KeyKind::Enter}, both, TurnMove::none},
      {Key{KeyKind::Escape}, both, TurnMove::none},
      {Key{KeyKind::Left}, both, TurnMove::none},
      {Key{KeyKind::Right}, both, TurnMove::none},
      {Key{KeyKind::Delete}, both, TurnMove::none},
      {Key{KeyKind::Function, 0, 4}, both, TurnMove::none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(turn_move(screens::answer_of(c.key), c.choices), c.move)
        << static_cast<int>(c.key.kind) << " " << c.key.character;
  }
  EXPECT_EQ(turn_keys(both), "HSDP");
  EXPECT_EQ(turn_keys(plain), "HS");
}

TEST(PromptKeysTest, TheOffersTakeTheirLettersInEitherCaseAndInsuranceOnlyWhereOffered) {
  struct Case {
    Key key;
    bool insurance;
    OfferAnswer answer;
  } cases[] = {
      {character_key('g'), false, OfferAnswer::go_on},
      {character_key('G'), true, OfferAnswer::go_on},
      {character_key('i'), true, OfferAnswer::insure},
      {character_key('I'), false, OfferAnswer::none},
      {character_key('s'), false, OfferAnswer::surrender},
      {character_key('x'), true, OfferAnswer::leave},
      {character_key('h'), true, OfferAnswer::none},  // the turn's keys
      {character_key('d'), true, OfferAnswer::none},
      {character_key('?'), true, OfferAnswer::none},
      {Key{KeyKind::Enter}, true, OfferAnswer::none},
      {Key{KeyKind::Right}, true, OfferAnswer::none},
      {Key{KeyKind::Up}, true, OfferAnswer::none},
      {Key{KeyKind::Other}, true, OfferAnswer::none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(offer_answer(screens::answer_of(c.key), c.insurance), c.answer)
        << static_cast<int>(c.key.kind) << " " << c.key.character;
  }
  EXPECT_EQ(offer_keys(true), "GIS");
  EXPECT_EQ(offer_keys(false), "GS");
}

}  // namespace
}  // namespace game::engine
