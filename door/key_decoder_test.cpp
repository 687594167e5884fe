/*
 * Checks the decoder from both sides: tables of byte strings are fed to KeyDecoder directly
 * through decode(), in pieces of several sizes, and a CallerLine over in-memory input shows the
 * same keys coming out of next_key(). The tables compare whole Key values, so a wrong number, row
 * or column fails as surely as a wrong kind. Two tests also check typed(), which must be 0 for
 * arrows and cursor reports.
 */
#include "door/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/caller_io.h"
#include "door/caller_line.h"

namespace {

using door::Key;
using door::KeyKind;
using namespace std::string_literals;

// The fields left out, row and column, take their default of 0, as in the keys the decoder builds;
// operator== compares them too.
Key k(KeyKind kind) { return Key{kind, 0, 0}; }
Key ch(char c) { return door::character_key(c); }
Key f(int n) { return Key{KeyKind::Function, 0, static_cast<std::uint8_t>(n)}; }

// Feeds `chunk` bytes per call, the last piece being shorter if need be; `chunk` must not be 0, or
// the loop would not advance. The closing finish() stands for the gap after the last byte, so a
// lone ESC or a cut sequence at the end still gives its key.
std::vector<Key> decode(const std::string& bytes, std::size_t chunk) {
  door::KeyDecoder decoder;
  std::vector<Key> keys;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) decoder.feed(bytes.substr(at, chunk), keys);
  decoder.finish(keys);
  return keys;
}

TEST(KeyDecoderTest, BytesBecomeWholeKeysHoweverTheyAreSplit) {
  const Key enter = k(KeyKind::Enter), escape = k(KeyKind::Escape), other = k(KeyKind::Other);
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
  };
  // The s suffix keeps the NULs, where a plain literal would end at the first one. In the second
  // case CR gives Enter and swallows the LF, the next LF gives Enter, CR gives Enter and swallows
  // the NUL, and the last CR gives the fourth.
  const Case cases[] = {
      {"letters and digits", "h5", {ch('h'), ch('5')}},
      {"CR, LF, CR LF, CR NUL are one Enter each", "\r\n\n\r\0\r"s, {enter, enter, enter, enter}},
      {"two CRs are two Enters", "\r\r\n", {enter, enter}},
      {"NUL alone is no key", "a\0b"s, {ch('a'), ch('b')}},
      {"BS and DEL are Backspace", "\b\x7f", {k(KeyKind::Backspace), k(KeyKind::Backspace)}},
      {"ESC alone is Escape", "\x1b", {escape}},
      {"ESC then a letter is Escape and the letter", "\x1bx", {escape, ch('x')}},
      {"ESC ESC is two Escapes", "\x1b\x1b", {escape, escape}},
      {"cursor keys, CSI", "\x1b[A\x1b[B\x1b[C\x1b[D",
       {k(KeyKind::Up), k(KeyKind::Down), k(KeyKind::Right), k(KeyKind::Left)}},
      {"cursor keys, SS3", "\x1bOA\x1bOD", {k(KeyKind::Up), k(KeyKind::Left)}},
      {"a modified cursor key is the key", "\x1b[1;5D", {k(KeyKind::Left)}},
      {"Home and End, three ways", "\x1b[H\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {k(KeyKind::Home), k(KeyKind::End), k(KeyKind::Home), k(KeyKind::End), k(KeyKind::Home),
        k(KeyKind::End)}},
      {"editing pad", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {k(KeyKind::Insert), k(KeyKind::Delete), k(KeyKind::PageUp), k(KeyKind::PageDown)}},
      {"F1..F4, SS3 and modified CSI", "\x1bOP\x1bOS\x1b[1;2Q", {f(1), f(4), f(2)}},
      {"F keys by number", "\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24;5~",
       {f(1), f(5), f(6), f(10), f(11), f(12)}},
      {"Linux console F1..F5", "\x1b[[A\x1b[[E", {f(1), f(5)}},
      {"keypad in application mode: Enter, and no characters", "\x1bOM\x1bOq\x1bOk",
       {enter, other, other}},
      {"unknown sequences are no letters", "\x1b[99~\x1b[Z\x1b[?1;2c", {other, other, other}},
      {"a sequence cut by a control byte", "\x1b[1\r", {other, enter}},
      {"a sequence cut short at the end", "\x1b[12", {other}},
      {"a long parameter is read to its end", "\x1b[" + std::string(40, '9') + "~x", {other, ch('x')}},
      {"CP437 bytes are characters", "\x82\xff", {ch('\x82'), ch('\xff')}},
  };
  for (const Case& c : cases) {
    // One byte at a time breaks every sequence at every point, so the state must survive between
    // calls; 64 is longer than any string in the table, so each goes in whole.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{64}}) {
      EXPECT_EQ(decode(c.bytes, chunk), c.keys) << c.what << ", " << chunk << " bytes at a time";
    }
  }
}

TEST(KeyDecoderTest, AnArrowNeverTypesALetter) {
  for (const char* arrow : {"\x1b[D", "\x1b[C", "\x1bOD", "\x1b[1;3D"}) {
    // The label starts after the ESC, so that a failure message does not send a control sequence
    // to the terminal.
    for (const Key& key : decode(arrow, 1)) EXPECT_EQ(key.typed(), 0) << arrow + 1;
  }
}

// Nothing here calls finish(): next_key() itself has to settle the lone ESC. In the second line
// the bytes behind the ESC make it an arrow, and the h must follow as a separate key.
TEST(KeyDecoderTest, ALineTellsEscapeFromASequenceByTheGapAfterIt) {
  door::CallerLine line(std::make_unique<door::MemoryCallerIo>("\x1b"), false, door::Charset::Cp437);
  door::Key key;
  ASSERT_EQ(line.next_key(key, -1), door::LineState::Ok);
  EXPECT_EQ(key.kind, KeyKind::Escape);

  door::CallerLine arrow(std::make_unique<door::MemoryCallerIo>("\x1b[Dh"), false, door::Charset::Cp437);
  ASSERT_EQ(arrow.next_key(key, -1), door::LineState::Ok);
  EXPECT_EQ(key.kind, KeyKind::Left);
  ASSERT_EQ(arrow.next_key(key, -1), door::LineState::Ok);
  EXPECT_EQ(key, ch('h'));
}

// A terminal's answer to "where is the cursor" (ESC [ 6 n) reaches the door
// as a report, never as letters or a function key.
TEST(KeyDecoderTest, ACursorReportIsAKeyOfItsOwnThatTypesNothing) {
  const auto report = [](int row, int column) {
    return Key{KeyKind::CursorReport, 0, 0, static_cast<std::uint16_t>(row),
               static_cast<std::uint16_t>(column)};
  };
  const Key other = k(KeyKind::Other);
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
  };
  // A report needs exactly two numbers and a row from 2 to 9999. The row 99999 passes that limit,
  // so its R is looked up as a lettered key, where a number above 1 gives Other.
  const Case cases[] = {
      {"24 rows", "\x1b[24;80R", {report(24, 80)}},
      {"a large window, then a key", "\x1b[60;200Rx", {report(60, 200), ch('x')}},
      {"row 1 is Ctrl-F3, as xterm sends it", "\x1b[1;5R", {f(3)}},
      {"a row without a column", "\x1b[24R", {other}},
      {"three numbers", "\x1b[24;80;1R", {other}},
      {"a row past any screen", "\x1b[99999;80R", {other}},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{64}}) {
      EXPECT_EQ(decode(c.bytes, chunk), c.keys) << c.what << ", " << chunk << " bytes at a time";
    }
  }
  // CursorReport falls to the default of typed(), so a report adds nothing to an entry.
  EXPECT_EQ(report(24, 80).typed(), 0);
}

}  // namespace
