/*
 * Compares raw record images with the ranges their fields may hold and returns a line of text for
 * what it finds wrong. Small helpers each test one kind of value and append to a shared list, and
 * the three public functions apply them at fixed byte offsets. Checking goes on after a fault, so
 * one pass can report several fields. No length is passed in, so the caller must supply a whole
 * image of the right record kind.
 */
#include "store/record_check.h"

#include <array>

#include "base/le_bytes.h"
#include "store/chat_record.h"
#include "store/game_record.h"
#include "store/keys.h"
#include "store/player_record.h"
#include "store/record_fields.h"

namespace store {
namespace {

constexpr int CARDS_IN_DECK = 52;
constexpr int DECKS = 4;
// 52 * 4 = 208 cards, one byte each.
constexpr int SHOESIZE = CARDS_IN_DECK * DECKS;
constexpr int MAXFACE = 60;
constexpr int TABLES = 10;

using Faults = std::vector<std::string>;

// Here and in string_within, at points to the length byte that stands before the characters.
void string_length(Faults& f, const char* field, const unsigned char* at, std::size_t length) {
  if (at[0] != length) {
    f.push_back(std::string(field) + " is " + std::to_string(at[0]) + " characters long, not " +
                std::to_string(length));
  }
}

void string_within(Faults& f, const char* field, const unsigned char* at, std::size_t max) {
  if (at[0] > max) {
    f.push_back(std::string(field) + " is " + std::to_string(at[0]) +
                " characters long, more than " + std::to_string(max));
  }
}

// Zero passes as an empty place. Positions are reported from 1, as the records index them: byte 1
// of CARDS is named CARDS[2].
void cards(Faults& f, const char* field, const unsigned char* at, int count) {
  for (int i = 0; i < count; ++i) {
    if (at[i] > CARDS_IN_DECK) {
      f.push_back(std::string(field) + "[" + std::to_string(i + 1) + "] is " +
                  std::to_string(at[i]) + ", not a card");
    }
  }
}

// Both ends are allowed. Taking long lets a key byte below 32 show up as a negative number once 32
// is subtracted.
void within(Faults& f, const std::string& field, long value, long low, long high) {
  if (value < low || value > high) {
    f.push_back(field + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
                ".." + std::to_string(high));
  }
}

void shoe(Faults& f, const unsigned char* at) {
  std::array<int, CARDS_IN_DECK + 1> seen{};
  // A byte above 52 is counted in slot 0, which keeps the index inside the array. It still
  // surfaces below, as some card then falls short of four.
  for (int i = 0; i < SHOESIZE; ++i) seen[at[i] <= CARDS_IN_DECK ? at[i] : 0] += 1;
  for (int card = 1; card <= CARDS_IN_DECK; ++card) {
    if (seen[card] != DECKS) {
      f.push_back("SHOE holds card " + std::to_string(card) + " " + std::to_string(seen[card]) +
                  " times, not " + std::to_string(DECKS));
      // One wrong byte upsets two counts, so only the lowest card is reported. If a 1 becomes a 2,
      // card 1 is there 3 times and card 2 5 times, and the line names card 1.
      return;
    }
  }
}

}  // namespace

Faults table_record_faults(const unsigned char* p) {
  Faults f;
  string_length(f, "CODENO", p + 4, 1);
  within(f, "table number", p[5] - 32, 0, TABLES);
  // The master record uses the same bytes for other things: the player count stands where
  // CHAIRS[1] would, and table limits, which may be negative, start where BETS does. The table
  // checks below would report false faults on it.
  if (p[5] == MASTERKEY[0]) {
    within(f, "player count", base::get_i16(p + 6), 0, MAXPLAYERNO);
    return f;
  }
  for (int seat = 1; seat <= SEATS; ++seat) {
    const std::string s = "[" + std::to_string(seat) + "]";
    within(f, "CHAIRS" + s, base::get_i16(p + 6 + 2 * (seat - 1)), 0, MAXPLAYERNO);
    // A 16-bit value cannot exceed the upper bound, so only a negative bet fails.
    within(f, "BETS" + s, base::get_i16(p + 16 + 2 * (seat - 1)), 0, INT16_MAX);
  }
  cards(f, "CARDS", p + 26, 10);
  cards(f, "DATA", p + 36, 10);
  const std::int16_t topcard = base::get_i16(p + 61);
  within(f, "TOPCARD", topcard, 0, SHOESIZE + 1);
  // With TOPCARD 0 the shoe has not been shuffled and its bytes are not judged. A negative TOPCARD
  // was reported just above.
  if (topcard > 0) shoe(f, p + 91);
  return f;
}

Faults player_record_faults(const unsigned char* p) {
  Faults f;
  string_length(f, "CODENO", p + 4, 2);
  const std::int16_t number = base::get_i16(p + 7);
  within(f, "NUMBER", number, 1, MAXPLAYERNO);
  std::string key;
  IN100(number, key);
  // A number below 1 already has its fault, so the key is not compared as well. Otherwise the key
  // is worked out again from NUMBER: 123 gives "!7", and a record with that key but number 124 is
  // reported.
  if (number >= 1 && key != fields::get_string(p + 4, 2)) {
    f.push_back("NUMBER " + std::to_string(number) + " does not have the key CODENO");
  }
  string_within(f, "NAME", p + 9, NAMELENGTH);
  string_within(f, "GAMBLER", p + 40, NAMELENGTH);
  cards(f, "CARDS", p + 79, 10);
  cards(f, "CARDS2", p + 89, 10);
  within(f, "TIMEON", base::get_i16(p + 116), 0, INT16_MAX);
  within(f, "FACEID", base::get_i16(p + 122), 0, MAXFACE);
  return f;
}

Faults chat_record_faults(const unsigned char* p) {
  Faults f;
  string_length(f, "CODENO", p + 4, 3);
  // Each key byte is 32 plus its number, so "!" (33) is table 1.
  within(f, "table number", p[5] - 32, 1, TABLES);
  within(f, "sending seat", p[6] - 32, 1, SEATS);
  within(f, "receiving seat", p[7] - 32, 1, SEATS);
  if (p[6] == p[7]) f.push_back("sending and receiving seat are the same");
  string_within(f, "LINE1", p + 11, CHATLINELENGTH);
  string_within(f, "LINE2", p + 33, CHATLINELENGTH);
  return f;
}

}  // namespace store
