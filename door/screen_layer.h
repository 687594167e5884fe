#pragma once
// Between the game's drawing and the caller's line: everything drawn
// between two waits for a key goes out as one write. On an ANSI line only
// what changes is sent: the game's output is read into the screen it draws
// (terminal_model.h) and, at each flush, the difference from what the
// caller's terminal shows is sent instead (screen_diff.h). Output the model
// cannot follow goes out as it is, and the difference waits until a clear
// screen makes the terminal's screen known again, so what the caller sees
// never depends on the model. Other lines (RIP) are only held until the
// flush.

#include <string>
#include <string_view>

#include "door/charset.h"
#include "door/terminal_model.h"

namespace door {

class ScreenLayer {
 public:
  // `cells`: an ANSI line, whose screen is followed cell by cell; `charset`
  // is what the line sends.
  ScreenLayer(bool cells, Charset charset) : cells_(cells), charset_(charset) {}

  void write(std::string_view bytes);

  // The bytes that bring the caller's screen to what the game has drawn;
  // `finish` adds an escape sequence still incomplete (the visit ends).
  std::string take(bool finish = false);

  // The caller's screen is no longer taken as known (something the game did
  // not draw may stand on it): what is drawn after the next clear screen
  // goes out whole. What was drawn before goes out at the next take.
  void forget_screen();

  // Bytes already due to go out as they are (RIP, or what the model could
  // not follow).
  std::size_t held() const { return out_.size(); }

  // A cover over rows `first_row`..`last_row` (an ANSI line's picture only):
  // from now on `write` draws the cover and `write_beneath` the screen under
  // it, whose rows outside the cover still go out as they change. False,
  // and no cover, when the caller's screen is not known.
  bool lay_cover(int first_row, int last_row);
  // False once the screen beneath could not be followed (the game must
  // draw it afresh after the lift).
  bool write_beneath(std::string_view bytes);
  // The screen beneath becomes what the game draws on (it goes out at the
  // next take); false when it was lost.
  bool lift_cover();

 private:
  void step(const AnsiToken& token);
  // The rows outside the cover show the screen beneath.
  void show_beside_cover();

  struct Cover {
    bool laid = false;
    bool kept = true;  // `beneath` follows every byte written beneath
    bool changed = false;
    int first_row = 1;
    int last_row = kScreenRows;
    TerminalState beneath;
    AnsiTokenizer tokens;
  };

  bool cells_;
  Charset charset_;
  AnsiTokenizer tokens_;
  TerminalState shown_;   // what the caller's terminal shows after `out_`
  TerminalState target_;  // what the game has drawn; used while shown_ is known
  bool diffing_ = false;
  bool drawn_ = false;  // target_ changed since the last take
  std::string out_;
  Cover cover_;
};

}  // namespace door
