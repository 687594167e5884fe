#include "door/charset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CharsetTest, Cp437GlyphsSpotChecks) {
  const std::pair<unsigned char, char32_t> cases[] = {
      {0x03, U'♥'}, {0x04, U'♦'}, {0x05, U'♣'}, {0x06, U'♠'}, {0x41, U'A'},  {0x7F, U'⌂'},
      {0x80, U'Ç'}, {0x9E, U'₧'}, {0xB0, U'░'}, {0xC9, U'╔'}, {0xCD, U'═'},  {0xDB, U'█'},
      {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (auto [byte, glyph] : cases) EXPECT_EQ(door::cp437_code_point(byte), glyph) << int(byte);
}

TEST(CharsetTest, TranslationKeepsTerminalControlsAndShowsSuits) {
  std::string in = "\x1b[1;31mA\x03 10\x06\r\n\x07\x08\t\x0c";
  EXPECT_EQ(door::cp437_to_utf8(in), "\x1b[1;31mA♥ 10♠\r\n\x07\x08\t\x0c");
  EXPECT_EQ(door::cp437_to_utf8("\xc9\xcd\xbb"), "╔═╗");
  EXPECT_EQ(door::cp437_to_utf8(std::string(1, '\0')), std::string(1, '\0'));
}

TEST(CharsetTest, Utf8KeysBecomeCp437Bytes) {
  struct Case {
    const char* in;
    std::string keys;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"é", "\x82"},
      {"Ñ½", "\xa5\xab"},
      {"€", "?"},                  // not in CP437
      {"😀", "?"},                 // four bytes, not in CP437
      {"\xc3" "A", "?A"},          // broken sequence
      {"\x80x", "?x"},             // stray continuation byte
      {"\xc2\xa2", "\x9b"},         // the cent sign, CP437 0x9B
      {"\xc2\x9b", "?"},             // the C1 control CSI
      {"\xc0\x9b[2J", "?[2J"},       // ESC, overlong
      {"\xe0\x80\x8d", "?"},         // CR, overlong in three bytes
      {"\xf0\x80\x81\xbf", "?"},     // DEL, overlong in four bytes
  };
  for (const Case& c : cases) {
    door::Utf8ToCp437 decoder;
    std::string keys;
    for (const char* p = c.in; *p; ++p) decoder.feed(static_cast<unsigned char>(*p), keys);
    EXPECT_EQ(keys, c.keys) << c.in;
  }
}

}  // namespace
