/*
 * Pins the byte layout of the game, player and chat records, so that a change in encoding or field
 * order is noticed. Sample records are encoded and compared with bytes written out by hand, field
 * by field, and then decoded and compared with the originals. Other tests cover the table limits
 * kept in the master record and strings too long for their field. A deliberate change to a record
 * needs its sample and its rows changed together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "store/chat_record.h"
#include "store/game_record.h"
#include "store/player_record.h"

namespace store {
namespace {

// Takes byte values in hex, separated by any white space. Reading stops at the first word that is
// not hex, and the bytes after it are dropped.
std::vector<std::uint8_t> hex(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::uint8_t> out;
  // Read as unsigned because a stream would take a uint8_t for a single character, not a number.
  unsigned v;
  while (in >> std::hex >> v) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// The offset counts from the start of the image, and for a string the bytes include its length
// byte.
struct Field {
  const char* name;
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

// Every row's bytes must stand at its offset, and the rows together must
// cover the whole record, so that no field is misplaced or forgotten.
template <std::size_t N>
void expect_layout(const std::array<unsigned char, N>& image, const std::vector<Field>& rows) {
  // Counts how many rows claim each byte. The final loop wants exactly 1: a 0 is a gap between
  // fields and a 2 is an overlap.
  std::vector<int> covered(N, 0);
  for (const Field& f : rows) {
    // Stops before a row that runs past the end could index outside the image.
    ASSERT_LE(f.offset + f.bytes.size(), N) << f.name;
    for (std::size_t i = 0; i < f.bytes.size(); ++i) {
      EXPECT_EQ(image[f.offset + i], f.bytes[i]) << f.name << " byte " << i;
      ++covered[f.offset + i];
    }
  }
  for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(covered[i], 1) << "byte " << i;
}

// Values are chosen to expose byte order, sign and width: 0x01020304 must appear as 04 03 02 01,
// -2 as FE FF and 300 as 2C 01. They need not be legal in play.
GAMEREC sample_game() {
  GAMEREC r;
  r.RECNO = 0x01020304;
  r.CODENO = "!";
  r.CHAIRS.items = {1, -2, 300, 4, 5};
  r.BETS.items = {10, 20, 30, 40, 32767};
  r.CARDS.items = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  r.DATA.items = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  r.TOTALD.items = {21, 0, 0, 0, 7};
  r.TOTALP.items = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9};
  r.TOPCARD = 208;
  r.FUNC = 99;
  r.BLACKJACK = 3;
  r.ACTIONS.items = {1, 2, 0, 1, 2};
  r.SAVEACT.items = {5, 4, 3, 2, 1};
  r.IMPULSE.items = {86399, 20240229, -1, 0x7FFFFFFF};
  for (std::size_t i = 1; i <= 208; ++i) r.SHOE[i] = static_cast<std::uint8_t>(i % 52 + 1);
  r.EXTRA = 0xEE;
  return r;
}

TEST(RecordLayoutTest, GameRecordFieldsStandAtTheirOffsets) {
  const GAMEREC r = sample_game();
  const auto image = encode(r);
  // The 208 shoe bytes are taken from the sample itself instead of being written out. They fill
  // offsets 91 to 298, which leaves EXTRA at 299 as the last byte.
  std::vector<std::uint8_t> shoe(r.SHOE.begin(), r.SHOE.end());
  expect_layout(image, {
      {"RECNO", 0, hex("04 03 02 01")},
      {"CODENO", 4, hex("01 21")},
      {"CHAIRS", 6, hex("01 00 FE FF 2C 01 04 00 05 00")},
      {"BETS", 16, hex("0A 00 14 00 1E 00 28 00 FF 7F")},
      {"CARDS", 26, hex("01 02 03 04 05 06 07 08 09 0A")},
      {"DATA", 36, hex("0B 0C 0D 0E 0F 10 11 12 13 14")},
      {"TOTALD", 46, hex("15 00 00 00 07")},
      {"TOTALP", 51, hex("A0 A1 A2 A3 A4 A5 A6 A7 A8 A9")},
      {"TOPCARD", 61, hex("D0 00")},
      {"FUNC", 63, hex("63")},
      {"BLACKJACK", 64, hex("03")},
      {"ACTIONS", 65, hex("01 02 00 01 02")},
      {"SAVEACT", 70, hex("05 04 03 02 01")},
      {"IMPULSE", 75, hex("7F 51 01 00  65 D7 34 01  FF FF FF FF  FF FF FF 7F")},
      {"SHOE", 91, shoe},
      {"EXTRA", 299, hex("EE")},
  });
}

TEST(RecordLayoutTest, MasterLimitsAreTenIntegersFromOffsetSixteen) {
  GAMEREC m;
  m.CODENO = " ";
  master_count(m) = 7;
  for (int t = 1; t <= MASTERTABLES; ++t) {
    // Gives each table a different limit, so that a swapped or shifted one shows. Table 1 gets
    // 1001, or 0x03E9: E9 at offset 16 and 03 at 17.
    set_master_limit(m, t, static_cast<std::int16_t>(t * 1000 + t));
  }
  // Replaces the 10010 set by the loop, to show that a negative limit survives as well.
  set_master_limit(m, 10, -2);
  const auto image = encode(m);
  // The player count stands at offset 6, where a table record has CHAIRS.
  EXPECT_EQ(image[6], 7);
  for (int t = 1; t <= MASTERTABLES; ++t) {
    const std::int16_t want = t == 10 ? -2 : static_cast<std::int16_t>(t * 1000 + t);
    // Made unsigned so that the shift below gives the plain high byte: -2 becomes 0xFFFE, with FF
    // above FE.
    const auto u = static_cast<std::uint16_t>(want);
    // Ten limits of two bytes fill offsets 16 to 35, which in a table record are BETS and then
    // CARDS. Limits 6 to 10 thus lie in bytes that a table uses for cards.
    EXPECT_EQ(image[16 + 2 * (t - 1)], u & 0xFF) << "table " << t;
    EXPECT_EQ(image[17 + 2 * (t - 1)], u >> 8) << "table " << t;
    GAMEREC back;
    decode(image, back);
    EXPECT_EQ(master_limit(back, t), want) << "table " << t;
  }
}

PLAYERREC sample_player() {
  PLAYERREC r;
  r.RECNO = -1;
  r.CODENO = "!7";
  r.NUMBER = 123;
  r.NAME = "JOHN SMITH";
  // Thirty characters fill the field completely, while NAME above leaves a rest that must be
  // padded.
  r.GAMBLER = std::string(30, 'x');
  r.MONEY = -5;
  r.TODAY = 0x11223344;
  r.CARDS.items = {1, 13, 0, 0, 0, 0, 0, 0, 0, 52};
  r.CARDS2.items = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  r.TOTALS.items = {21, 0, 0, 0, 0};
  r.TOTALS2.items = {7, 17, 0, 0, 1};
  r.STATUS = 4;
  r.STATUS2 = 5;
  r.SPLIT = 6;
  r.INSURANCE = 250;
  // The lowest 16-bit value, encoded as 00 80. The encoder stores it as it is; judging ranges is
  // not its task.
  r.TIMEON = -32768;
  r.STAMP = 19991231;
  r.FACEID = 60;
  r.FLAG1 = 0x81;
  r.FLAG2 = 0x82;
  return r;
}

TEST(RecordLayoutTest, PlayerRecordFieldsStandAtTheirOffsets) {
  const auto image = encode(sample_player());
  std::vector<std::uint8_t> name = hex("0A");
  for (char c : std::string("JOHN SMITH")) name.push_back(static_cast<std::uint8_t>(c));
  // 31 bytes are one for the length and 30 for the characters.
  name.resize(31, 0);  // bytes past the length are zeros
  std::vector<std::uint8_t> alias = hex("1E");
  // The length byte 1E is 30, and the resize appends that many x's after it.
  alias.resize(31, 'x');
  expect_layout(image, {
      {"RECNO", 0, hex("FF FF FF FF")},
      {"CODENO", 4, hex("02 21 37")},
      {"NUMBER", 7, hex("7B 00")},
      {"NAME", 9, name},
      {"GAMBLER", 40, alias},
      {"MONEY", 71, hex("FB FF FF FF")},
      {"TODAY", 75, hex("44 33 22 11")},
      {"CARDS", 79, hex("01 0D 00 00 00 00 00 00 00 34")},
      {"CARDS2", 89, hex("02 03 04 05 06 07 08 09 0A 0B")},
      {"TOTALS", 99, hex("15 00 00 00 00")},
      {"TOTALS2", 104, hex("07 11 00 00 01")},
      {"STATUS", 109, hex("04")},
      {"STATUS2", 110, hex("05")},
      {"SPLIT", 111, hex("06")},
      {"INSURANCE", 112, hex("FA 00 00 00")},
      {"TIMEON", 116, hex("00 80")},
      {"STAMP", 118, hex("BF 0A 31 01")},
      {"FACEID", 122, hex("3C 00")},
      {"FLAG1", 124, hex("81")},
      {"FLAG2", 125, hex("82")},
  });
}

CHATREC sample_chat() {
  CHATREC r;
  r.RECNO = 9;
  // Three key characters: table 1, sending seat 2 and receiving seat 4, each 32 plus its number.
  r.CODENO = "!\"$";
  r.DELETEOK = true;
  r.FLAG1 = 255;
  r.FLAG2 = 0;
  r.LINE1 = "Hi";
  r.LINE2 = std::string(21, 'z');
  return r;
}

TEST(RecordLayoutTest, ChatRecordFieldsStandAtTheirOffsets) {
  const auto image = encode(sample_chat());
  std::vector<std::uint8_t> line1 = hex("02 48 69");
  line1.resize(22, 0);
  // 15 in hex is 21, the full width of a line, so no padding follows. LINE1 covers the padded
  // case.
  std::vector<std::uint8_t> line2 = hex("15");
  line2.resize(22, 'z');
  expect_layout(image, {
      {"RECNO", 0, hex("09 00 00 00")},
      {"CODENO", 4, hex("03 21 22 24")},
      {"DELETEOK", 8, hex("01")},
      {"FLAG1", 9, hex("FF")},
      {"FLAG2", 10, hex("00")},
      {"LINE1", 11, line1},
      {"LINE2", 33, line2},
  });
}

// The layout tests look only at encoding. This one shows that decode reads each field from where
// encode put it.
TEST(RecordLayoutTest, EveryFieldSurvivesARoundTrip) {
  GAMEREC g;
  decode(encode(sample_game()), g);
  EXPECT_EQ(g, sample_game());
  PLAYERREC p;
  decode(encode(sample_player()), p);
  EXPECT_EQ(p, sample_player());
  CHATREC c;
  decode(encode(sample_chat()), c);
  EXPECT_EQ(c, sample_chat());
}

TEST(RecordLayoutTest, StringsAreCutToTheirWidthAndDamagedLengthsClamped) {
  CHATREC c = sample_chat();
  c.LINE1 = std::string(30, 'a');
  auto image = encode(c);
  // The length byte is cut along with the text: 30 characters are stored as 21.
  EXPECT_EQ(image[11], 21);
  CHATREC back;
  decode(image, back);
  EXPECT_EQ(back.LINE1, std::string(21, 'a'));

  // Decoding must limit this to 21. Taking 200 characters from offset 34 would read far beyond the
  // 55-byte chat image.
  image[33] = 200;  // a length byte past the field's width
  decode(image, back);
  EXPECT_EQ(back.LINE2.size(), 21u);

  PLAYERREC p = sample_player();
  // Keys are cut like other strings, so only "!7" is kept and the length byte at offset 4 is 2.
  p.CODENO = "!7xyz";
  EXPECT_EQ(encode(p)[4], 2);
}

}  // namespace
}  // namespace store
