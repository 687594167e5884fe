#include "door/screen_layer.h"

#include <gtest/gtest.h>

#include <string>

#include "door/pc_screen_codes.h"

namespace {

using door::ScreenLayer;

// The game's own way of drawing: a position, a colour, text.
std::string put(int column, int row, int fg, int bg, const std::string& text) {
  return door::goto_sequence(column, row) + door::pc_color_sequence(fg, bg) + text;
}

const std::string kClear = door::pc_color_sequence(7, 0) + "\x1b[2J";

// A layer whose terminal shows a cleared screen with `drawn` on it, and
// the cursor at the end of it.
ScreenLayer layer_showing(const std::string& drawn, door::Charset charset = door::Charset::Cp437) {
  ScreenLayer layer(true, charset);
  layer.write(kClear + drawn);
  layer.take();
  return layer;
}

TEST(ScreenLayerTest, SendsOnlyWhatChanges) {
  const std::string board = put(1, 1, 15, 2, "Bank: 100") + put(1, 2, 14, 0, "Bet:");
  struct Case {
    const char* what;
    std::string drawn;  // after the board
    std::string sent;
  };
  const Case cases[] = {
      {"the same drawing again", board, ""},
      {"one digit", put(1, 1, 15, 2, "Bank: 120"),
       "\x1b[1;8H\x1b[37;42m20"},  // the unchanged 0 is the shortest way on
      {"the same colour goes on", put(1, 1, 15, 2, "Bank: 100") + put(10, 1, 15, 2, "!"),
       "\x1b[1;10H\x1b[37;42m!"},
      {"a short gap is written over, a long one skipped",
       put(1, 2, 14, 0, "Bet: 5") + put(20, 2, 14, 0, "x"),
       " 5\x1b[13Cx"},
      {"only the colour", put(1, 2, 12, 0, "Bet:"), "\r\x1b[31mBet:"},
      {"only the background of a blank", put(1, 3, 7, 4, " "), "\r\n\x1b[41m "},
      {"a blank in another foreground is no change", put(1, 1, 15, 2, "Bank: 100") + put(10, 1, 0, 0, " "),
       "\x1b[1;11H"},
      {"the next row from column 1", put(1, 1, 15, 2, "Bank: 10!") + put(1, 2, 14, 0, "Bet!"),
       "\x1b[1;9H\x1b[37;42m!\x1b[2;4H\x1b[33;40m!"},
      {"the turn mark is a glyph, but no move leans on it", put(1, 2, 14, 0, "\x10" "et:"), "\r\x10\x1b[2;5H"},
      {"cleared and a little drawn: the clear is shorter",
       kClear + put(1, 1, 7, 0, "x"), "\x1b[2J\x1b[H\x1b[0;37;40mx"},
  };
  for (const Case& c : cases) {
    ScreenLayer layer = layer_showing(board);
    layer.write(c.drawn);
    EXPECT_EQ(layer.take(), c.sent) << c.what;
  }
}

TEST(ScreenLayerTest, KeepsEveryUpdateToOneWriteAndUnknownBytesAsTheyAre) {
  struct Case {
    const char* what;
    std::string drawn;
    std::string sent;
  };
  const Case cases[] = {
      {"a bell rings where it was written", put(1, 1, 7, 0, "ab") + "\a" + put(3, 1, 7, 0, "c"),
       "b\a" "c"},
      {"an unknown sequence goes out after the cells before it, and the model stops",
       put(1, 1, 7, 0, "ab") + "\x1b[7m" + put(1, 1, 7, 0, "zz"),
       "b\x1b[7m" + put(1, 1, 7, 0, "zz")},
      {"text on the bottom-right cell", put(80, 25, 7, 0, "x"), "\x1b[25;80Hx"},
      {"a line feed on the last row", put(1, 25, 7, 0, "\n"), "\x1b[25H\n"},
  };
  for (const Case& c : cases) {
    ScreenLayer layer = layer_showing(put(1, 1, 7, 0, "a"));
    layer.write(c.drawn);
    EXPECT_EQ(layer.take(), c.sent) << c.what;
  }
}

TEST(ScreenLayerTest, AfterBytesItCannotFollowEverythingGoesOutUntilAClear) {
  ScreenLayer layer = layer_showing(put(1, 1, 7, 0, "a"));
  layer.write("\x1b[?25l" + put(1, 1, 7, 0, "a"));
  EXPECT_EQ(layer.take(), "\x1b[?25l" + put(1, 1, 7, 0, "a")) << "the same cell is sent again";
  layer.write(kClear + put(1, 1, 7, 0, "a"));
  EXPECT_EQ(layer.take(), kClear + "\x1b[Ha") << "known again from the clear on";
  layer.write(kClear + put(1, 1, 7, 0, "a"));
  EXPECT_EQ(layer.take(), "");
}

// The caller's redraw key: the same screen drawn again goes out whole, the
// clear too, however much of it the terminal is thought to show already.
TEST(ScreenLayerTest, AForgottenScreenIsSentWholeFromTheNextClear) {
  const std::string board = put(1, 1, 15, 2, "Bank: 100") + put(1, 2, 14, 0, "Bet:");
  ScreenLayer layer = layer_showing(board);
  layer.write(put(7, 1, 15, 2, "120"));
  layer.forget_screen();
  EXPECT_EQ(layer.take(), "\x1b[1;8H\x1b[37;42m20") << "what was drawn before still goes out";
  layer.write(kClear + board);
  EXPECT_EQ(layer.take(), kClear + "\x1b[1;1H\x1b[1;42mBank: 100\r\n\x1b[33;40mBet:")
      << "nothing is taken as shown";
  layer.write(kClear + board);
  EXPECT_EQ(layer.take(), "") << "known again after it";
}

TEST(ScreenLayerTest, ASequenceSplitAcrossWritesIsReadWhole) {
  ScreenLayer layer = layer_showing(put(1, 1, 7, 0, "ab"));
  layer.write("\x1b[1;");
  EXPECT_EQ(layer.take(), "");
  layer.write("2H");
  layer.write("b");
  EXPECT_EQ(layer.take(), "") << "b stood there";
  layer.write("\x1b[");
  EXPECT_EQ(layer.take(true), "\x1b[") << "the visit ends: what is left goes out";
}

TEST(ScreenLayerTest, PicksTheShortestMovesForTheLine) {
  // Box lines are one byte on a CP437 line and three in UTF-8: the
  // unchanged lines between two changes are skipped rather than resent.
  const std::string row = put(1, 1, 7, 0, "a\xC4\xC4\xC4" "b");
  const std::string changed = put(1, 1, 7, 0, "c\xC4\xC4\xC4" "d");
  ScreenLayer cp437 = layer_showing(row);
  cp437.write(changed);
  EXPECT_EQ(cp437.take(), "\rc\xC4\xC4\xC4" "d");
  ScreenLayer utf8 = layer_showing(row, door::Charset::Utf8);
  utf8.write(changed);
  EXPECT_EQ(utf8.take(), "\rc\x1b[3Cd");
}

TEST(ScreenLayerTest, OtherLinesAreHeldUntilTheFlush) {
  ScreenLayer rip(false, door::Charset::Cp437);
  rip.write("!|c02");
  rip.write("\x1b[2J!|c02");
  EXPECT_EQ(rip.take(), "!|c02\x1b[2J!|c02");
  EXPECT_EQ(rip.take(), "");
}

}  // namespace

// What a terminal shows after `bytes`, row by row.
class Terminal {
 public:
  Terminal() { feed(kClear); }
  void feed(const std::string& bytes) {
    tokens_.feed(bytes, [this](const door::AnsiToken& token) { door::apply(state_, token); });
  }
  std::string row(int row) const {
    std::string text;
    for (int column = 1; column <= door::kScreenColumns; ++column) text += state_.at(column, row).ch;
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

 private:
  door::TerminalState state_;
  door::AnsiTokenizer tokens_;
};

// A cover over the prompt's row: the caller sees the cover there and every
// change beside it at once; the lift shows the row as drawn beneath meanwhile.
TEST(ScreenLayerTest, ACoverShowsOverTheScreenBeneathUntilLifted) {
  const std::string board = put(1, 1, 15, 2, "Bank: 100") + put(1, 21, 7, 0, "H hit  S stand");
  ScreenLayer layer(true, door::Charset::Cp437);
  Terminal terminal;
  layer.write(kClear + board);
  terminal.feed(layer.take());
  ASSERT_TRUE(layer.lay_cover(21, 21));
  layer.write(put(1, 21, 14, 0, "Send a message to seat: 2"));
  EXPECT_TRUE(layer.write_beneath(put(1, 1, 15, 2, "Bank: 120") + put(1, 21, 7, 0, "D double      ")));
  terminal.feed(layer.take());
  EXPECT_EQ(terminal.row(1), "Bank: 120") << "beside the cover the screen goes on";
  EXPECT_EQ(terminal.row(21), "Send a message to seat: 2");
  EXPECT_TRUE(layer.lift_cover());
  terminal.feed(layer.take());
  EXPECT_EQ(terminal.row(21), "D double") << "the row as the game left it beneath";
  EXPECT_EQ(terminal.row(1), "Bank: 120");
  layer.write(put(1, 2, 7, 0, "next"));
  terminal.feed(layer.take());
  EXPECT_EQ(terminal.row(2), "next") << "the game draws on the screen it drew beneath";
}

// Output the picture cannot follow, beneath or on the cover, loses the
// screen beneath: the lift says so.
TEST(ScreenLayerTest, ACoverLosesTheScreenBeneathToWhatThePictureCannotFollow) {
  const std::string unknown = "\x1b[?25l";  // a sequence the picture does not model
  for (const bool beneath : {true, false}) {
    ScreenLayer layer = layer_showing(put(1, 1, 7, 0, "x"));
    ASSERT_TRUE(layer.lay_cover(1, 25));
    if (beneath) {
      EXPECT_FALSE(layer.write_beneath(unknown));
    } else {
      layer.write(unknown);
    }
    layer.take();
    EXPECT_FALSE(layer.lift_cover()) << beneath;
  }
  ScreenLayer unknown_screen(true, door::Charset::Cp437);
  EXPECT_FALSE(unknown_screen.lay_cover(1, 25)) << "no picture of the caller's screen yet";
}
