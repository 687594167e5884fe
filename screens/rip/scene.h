#pragma once
// Composes RIPscrip 1.54 command lines for one screen update and sends them.
//
// Commands are packed onto lines of at most kMaxLine characters, each line
// starting with "!|" in column 0. A single command too long for one line is
// continued with a backslash before the line break, never inside an escape
// pair of its text. Numbers are MegaNums of the width each command fixes;
// text arguments pass through text_argument(), so a scene cannot carry a
// caller's bytes unescaped. Every line goes out with CR LF, so the terminal
// has run the last command before the game waits for a key.

#include <string>
#include <string_view>
#include <vector>

#include "screens/rip/geometry.h"

namespace screens::rip {

inline constexpr std::size_t kMaxLine = 79;

// The palette colours of RIPscrip (EGA defaults).
enum Colour : int {
  kBlack = 0, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGrey,
  kDarkGrey, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite
};

class Scene {
 public:
  Scene& reset_windows();                                    // *
  Scene& kill_mouse_fields();                                // 1K
  Scene& text_window(int col0, int row0, int col1, int row1);  // w, 80x25 cells, no wrap
  Scene& erase_text_window();                                // e
  Scene& colour(int c);                                      // c
  Scene& fill_style(int pattern, int c);                     // S
  Scene& solid(int c) { return colour(c).fill_style(1, c); }
  Scene& bar(const Rect& r);                                 // B
  Scene& rectangle(const Rect& r);                           // R
  Scene& line(Point from, Point to);                         // L
  Scene& filled_oval(Point centre, int x_radius, int y_radius);  // o
  Scene& fill_polygon(const std::vector<Point>& points);     // p
  Scene& font(int font, int size);                           // Y, horizontal
  Scene& text_at(Point top_left, std::string_view text);     // @
  Scene& mouse_field(const Rect& r, std::string_view host_keys);  // 1M
  Scene& load_icon(Point top_left, std::string_view file_name);  // 1I
  Scene& copy_to_clipboard(const Rect& r);                   // 1C
  Scene& paste_clipboard(Point top_left);                    // 1P
  Scene& end_of_scene();                                     // # three times

  // A filled box with a one-pixel frame.
  Scene& panel(const Rect& r, int fill, int frame);

  const std::vector<std::string>& lines() const { return lines_; }

  // SWRITELN of every line; the scene is empty afterwards.
  void send();

 private:
  void add(std::string command);

  std::vector<std::string> lines_;
};

}  // namespace screens::rip
