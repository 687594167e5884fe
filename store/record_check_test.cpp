/*
 * Feeds the record checks with images made by the real encoders, some left sound and some damaged
 * in one field. Each row of a table gives the image, the check to run, the damage and the text
 * expected in the fault. A single loop runs them all, and a damaged image must give exactly one
 * fault. The damage is done at byte offsets, so the rows depend on the record layout.
 */
#include "store/record_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/le_bytes.h"
#include "store/chat_record.h"
#include "store/game_record.h"
#include "store/keys.h"
#include "store/player_record.h"
#include "store/tables.h"

namespace store {
namespace {

// Unshuffled, the image shows that a new table passes without a full shoe. Card 52 is the highest
// value allowed.
std::vector<unsigned char> table_image(bool shuffled) {
  GAMEREC rec;
  INITGAME(rec);
  rec.CODENO = table_key(1);
  rec.CHAIRS[1] = 12;
  rec.BETS[1] = 50;
  rec.CARDS[1] = 52;
  if (shuffled) {
    rec.TOPCARD = 9;
    // Counts 1 to 52 four times over: place 52 gets card 52, place 53 starts again at 1, and 208 /
    // 52 = 4 decks.
    for (std::size_t i = 1; i <= 208; ++i) rec.SHOE[i] = static_cast<std::uint8_t>(1 + (i - 1) % 52);
  }
  const auto image = encode(rec);
  return {image.begin(), image.end()};
}

std::vector<unsigned char> player_image() {
  PLAYERREC rec;
  rec.NUMBER = 123;
  IN100(rec.NUMBER, rec.CODENO);
  rec.NAME = "JOHN DOE";
  rec.GAMBLER = "Jack";
  // 60 is the highest face allowed, so the sound case tests the limit itself and the damaged one
  // uses 61.
  rec.FACEID = 60;
  const auto image = encode(rec);
  return {image.begin(), image.end()};
}

std::vector<unsigned char> chat_image() {
  CHATREC rec;
  rec.CODENO = chat_key(1, 2, 5);
  rec.LINE1 = "hello";
  const auto image = encode(rec);
  return {image.begin(), image.end()};
}

// make is called afresh for each row, so damage never carries over to another. The fault text need
// only be part of the reported line, and it is not used when damage is null.
struct Case {
  const char* name;
  std::function<std::vector<unsigned char>()> make;
  RecordFaults check;
  std::function<void(unsigned char*)> damage;  // null: the record is sound
  const char* fault;
};

// Most damaged values lie just past a limit, such as table 11, card 53 or TOPCARD 210. Offsets
// count from the start of the record: p + 8 is CHAIRS[2], and p[91] is the first card of the shoe.
// Changing that card from 1 to 2 leaves three 1s and five 2s, of which the check names card 1
// only.
const Case CASES[] = {
    {"table", [] { return table_image(true); }, table_record_faults, nullptr, ""},
    {"new table", [] { return table_image(false); }, table_record_faults, nullptr, ""},
    {"player", player_image, player_record_faults, nullptr, ""},
    {"chat", chat_image, chat_record_faults, nullptr, ""},
    {"table key of table 11", [] { return table_image(true); }, table_record_faults,
     [](unsigned char* p) { p[5] = 32 + 11; }, "table number is 11"},
    {"negative seat", [] { return table_image(true); }, table_record_faults,
     [](unsigned char* p) { base::put_i16(p + 8, -3); }, "CHAIRS[2] is -3"},
    {"dealer card 53", [] { return table_image(true); }, table_record_faults,
     [](unsigned char* p) { p[27] = 53; }, "CARDS[2] is 53, not a card"},
    {"a card five times in the shoe", [] { return table_image(true); }, table_record_faults,
     [](unsigned char* p) { p[91] = 2; }, "SHOE holds card 1 3 times"},
    {"TOPCARD past the shoe", [] { return table_image(true); }, table_record_faults,
     [](unsigned char* p) { base::put_i16(p + 61, 210); }, "TOPCARD is 210"},
    {"player key of another number", player_image, player_record_faults,
     [](unsigned char* p) { base::put_i16(p + 7, 124); }, "NUMBER 124 does not have the key"},
    {"alias length 31", player_image, player_record_faults, [](unsigned char* p) { p[40] = 31; },
     "GAMBLER is 31 characters long"},
    {"face 61", player_image, player_record_faults,
     [](unsigned char* p) { base::put_i16(p + 122, 61); }, "FACEID is 61"},
    {"chat to oneself", chat_image, chat_record_faults, [](unsigned char* p) { p[7] = p[6]; },
     "sending and receiving seat are the same"},
    {"chat line length 22", chat_image, chat_record_faults, [](unsigned char* p) { p[33] = 22; },
     "LINE2 is 22 characters long"},
};

TEST(RecordCheckTest, SoundRecordsPassAndEachFieldOutOfRangeIsNamed) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> image = c.make();
    if (c.damage == nullptr) {
      EXPECT_EQ(c.check(image.data()), std::vector<std::string>{});
      continue;
    }
    c.damage(image.data());
    const std::vector<std::string> faults = c.check(image.data());
    // Exactly one fault means the damage was seen and no other field was blamed for it. The
    // assertion also guards faults[0] below, and ends the test at the first row that fails it.
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
}

}  // namespace
}  // namespace store
