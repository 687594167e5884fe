/*
 * Turns drawing calls into RIP command lines and sends them to the caller. Each method encodes one
 * command or a few and passes them to add(), which packs short commands onto a shared line and
 * cuts long ones into continued lines. Nothing leaves before send(), so the order of the calls is
 * the order on the screen, and a scene that is never sent draws nothing. Text goes through
 * text_argument, so it cannot end or split a command.
 */
#include "screens/rip/scene.h"

#include "door/door_driver.h"
#include "screens/rip/meganum.h"
#include "screens/rip/rip_text.h"

namespace screens::rip {
namespace {

std::string corners(const Rect& r) {
  return meganum(r.x0) + meganum(r.y0) + meganum(r.x1) + meganum(r.y1);
}

std::string point(Point p) { return meganum(p.x) + meganum(p.y); }

// Cuts one over-long command line into continued lines. An escape pair of
// the text stays whole, so every piece ends in one continuation backslash.
std::vector<std::string> continued(const std::string& line) {
  std::vector<std::string> pieces;
  std::string current;
  for (std::size_t i = 0; i < line.size();) {
    // A backslash is taken together with the character after it; one at the very end of the line
    // has no partner and goes alone.
    const std::size_t token = (line[i] == '\\' && i + 1 < line.size()) ? 2 : 1;
    // The extra 1 keeps room for the continuation backslash, so a cut piece is still no longer
    // than kMaxLine.
    if (current.size() + token + 1 > kMaxLine) {
      pieces.push_back(current + '\\');
      current.clear();
    }
    current.append(line, i, token);
    i += token;
  }
  // The last piece gets no backslash, which tells the reader that the command ends there.
  pieces.push_back(current);
  return pieces;
}

}  // namespace

// `command` comes without its leading bar. The 1 in the sum is the bar that joins it to the line
// before; a command that does not fit starts a new line with "!|", even if it then has to be cut.
void Scene::add(std::string command) {
  if (!lines_.empty() && lines_.back().size() + 1 + command.size() <= kMaxLine) {
    lines_.back() += '|' + command;
    return;
  }
  for (std::string& piece : continued("!|" + command)) lines_.push_back(std::move(piece));
}

Scene& Scene::reset_windows() {
  add("*");
  return *this;
}

Scene& Scene::kill_mouse_fields() {
  add("1K");
  return *this;
}

Scene& Scene::text_window(int col0, int row0, int col1, int row1) {
  add("w" + meganum(col0) + meganum(row0) + meganum(col1) + meganum(row1) + "02");
  return *this;
}

Scene& Scene::erase_text_window() {
  add("e");
  return *this;
}

Scene& Scene::colour(int c) {
  add("c" + meganum(c));
  return *this;
}

Scene& Scene::fill_style(int pattern, int c) {
  add("S" + meganum(pattern) + meganum(c));
  return *this;
}

Scene& Scene::bar(const Rect& r) {
  add("B" + corners(r));
  return *this;
}

Scene& Scene::rectangle(const Rect& r) {
  add("R" + corners(r));
  return *this;
}

Scene& Scene::line(Point from, Point to) {
  add("L" + point(from) + point(to));
  return *this;
}

Scene& Scene::filled_oval(Point centre, int x_radius, int y_radius) {
  add("o" + point(centre) + meganum(x_radius) + meganum(y_radius));
  return *this;
}

Scene& Scene::fill_polygon(const std::vector<Point>& points) {
  // The number of points goes first, so a triangle starts with p03 and has twelve more digits.
  std::string command = "p" + meganum(static_cast<int>(points.size()));
  for (const Point p : points) command += point(p);
  add(std::move(command));
  return *this;
}

Scene& Scene::font(int font, int size) {
  add("Y" + meganum(font) + "00" + meganum(size) + "00");
  return *this;
}

Scene& Scene::text_at(Point top_left, std::string_view text) {
  add("@" + point(top_left) + text_argument(text));
  return *this;
}

Scene& Scene::mouse_field(const Rect& r, std::string_view host_keys) {
  add("1M00" + corners(r) + "10" + "00000" + text_argument(host_keys));
  return *this;
}

Scene& Scene::load_icon(Point top_left, std::string_view file_name) {
  add("1I" + point(top_left) + "00" + "0" + "10" + text_argument(file_name));
  return *this;
}

Scene& Scene::copy_to_clipboard(const Rect& r) {
  add("1C" + corners(r) + "0");
  return *this;
}

Scene& Scene::paste_clipboard(Point top_left) {
  add("1P" + point(top_left) + "00" + "0");
  return *this;
}

Scene& Scene::end_of_scene() {
  // Three commands of their own, which add() joins with bars, as in #|#|#.
  add("#");
  add("#");
  add("#");
  return *this;
}

// The frame is drawn after the fill, which would otherwise cover it. The drawing colour stays at
// `frame` for whatever follows.
Scene& Scene::panel(const Rect& r, int fill, int frame) {
  return solid(fill).bar(r).colour(frame).rectangle(r);
}

void Scene::send() {
  for (const std::string& line : lines_) door::SWRITELN(line);
  // The scene is empty afterwards and can be filled again; a second send() would not repeat the
  // lines.
  lines_.clear();
}

}  // namespace screens::rip
