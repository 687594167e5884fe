/*
 * Feeds whole key strings to the bet entry and checks the outcome of the last key together with
 * the digits left in the field. No terminal or door kit is needed, because bet_key works on an
 * EntryField alone.
 */
#include "screens/entry_field.h"

#include <gtest/gtest.h>

namespace screens {
namespace {

// The bet entry key by key, as a bet of 5 to 500 in three digits. A cursor
// key reaches the field as 0 (it types nothing); "?CO" are the commands
// with another caller seated, "?" alone.
TEST(EntryFieldTest, BetEntryKeys) {
  struct Case {
    const char* what;
    std::string keys;
    const char* commands;
    BetStep step;  // of the last key
    std::int16_t amount;
    char command;
    std::string typed;  // left in the field
  };
  // An accepted bet leaves its digits in the field (25 stays), while a refused one empties it. The
  // same letter can give different results: c becomes C, which is found in \"?CO\" but not in
  // \"?\". The cursor-key case gives its length, 2, so that the zero after the 4 is kept.
  const Case cases[] = {
      {"a digit", "2", "?", BetStep::typed, 0, 0, "2"},
      {"a bet", "25\r", "?", BetStep::bet, 25, 0, "25"},
      {"the minimum", "5\r", "?", BetStep::bet, 5, 0, "5"},
      {"the maximum", "500\r", "?", BetStep::bet, 500, 0, "500"},
      {"empty Enter is no bet", "\r", "?", BetStep::bet, 0, 0, ""},
      {"zero is no bet", "00\r", "?", BetStep::bet, 0, 0, "00"},
      {"a fourth digit is not taken", "1000", "?", BetStep::nothing, 0, 0, "100"},
      {"over the maximum is refused and wiped", "600\r", "?", BetStep::refused, 0, 0, ""},
      {"under the minimum is refused", "3\r", "?", BetStep::refused, 0, 0, ""},
      {"backspace takes back", "12\b", "?", BetStep::rubbed_out, 0, 0, "1"},
      {"backspace on nothing", "\b", "?", BetStep::nothing, 0, 0, ""},
      {"a letter is nothing", "1a", "?", BetStep::nothing, 0, 0, "1"},
      {"X leaves", "12X", "?", BetStep::quit, 0, 0, "12"},
      {"x leaves", "x", "?CO", BetStep::quit, 0, 0, ""},
      {"Escape leaves", "\x1b", "?", BetStep::quit, 0, 0, ""},
      {"the help", "12?", "?", BetStep::command, 0, '?', "12"},
      {"the chat with another caller", "c", "?CO", BetStep::command, 0, 'C', ""},
      {"the mute choice with another caller", "O", "?CO", BetStep::command, 0, 'O', ""},
      {"no chat alone", "c", "?", BetStep::nothing, 0, 0, ""},
      {"no mute choice alone", "o", "?", BetStep::nothing, 0, 0, ""},
      {"a cursor key", std::string("4\0", 2), "?CO", BetStep::nothing, 0, 0, "4"},
  };
  for (const Case& c : cases) {
    // Three digits at most, which is why the last 0 of 1000 changes nothing and 100 remains.
    EntryField field{"", 3, true};
    BetKeyResult result;
    // Each key overwrites the result, so only the last one's is compared; amount and command are 0
    // unless that key set them.
    for (const char key : c.keys) result = bet_key(field, key, 5, 500, c.commands);
    EXPECT_EQ(result.step, c.step) << c.what;
    EXPECT_EQ(result.amount, c.amount) << c.what;
    EXPECT_EQ(result.command, c.command) << c.what;
    EXPECT_EQ(field.typed, c.typed) << c.what;
  }
}

TEST(EntryFieldTest, ARefusedAmountSaysHowManyDigitsWent) {
  // Four digits here, so that 6000 fits and can be refused for its amount.
  EntryField field{"", 4, true};
  for (const char key : std::string("6000")) bet_key(field, key, 5, 500, "?");
  const BetKeyResult refused = bet_key(field, '\r', 5, 500, "?");
  // The caller needs this count to blank the digits on screen, as the field itself is already
  // empty.
  EXPECT_EQ(refused.wiped, 4u);
  EXPECT_EQ(refused.refused_amount, 6000);
}

}  // namespace
}  // namespace screens
