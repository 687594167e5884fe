/*
 * Puts plain text into pixel boxes. write_line paints the box and leaves cutting and drawing to
 * write_at, which paints no background itself, so its callers must have cleared the spot. wrapped
 * only splits text and draws nothing.
 */
#include "screens/rip/text_box.h"

#include <utility>

namespace screens::rip {

void write_line(Scene& scene, const Rect& box, std::string_view text, int ink, int paper) {
  scene.solid(paper).bar(box);
  // Centres the 8-pixel glyphs vertically: a label 10 rows high gets an offset of 1.
  write_at(scene, {box.x0 + 1, box.y0 + (box.height() - 8) / 2}, box.x1, text, ink);
}

void write_at(Scene& scene, Point at, int right, std::string_view text, int ink) {
  // `right` is the last usable pixel and partial glyphs are dropped: from x 215 to 424 there are
  // 210 pixels, room for 26 glyphs.
  const int room = (right + 1 - at.x) / 8;
  if (room <= 0 || text.empty()) return;
  scene.font(0, 1).colour(ink).text_at(at, text.substr(0, static_cast<std::size_t>(room)));
}

// Runs of spaces count as one break, and empty or blank text gives no lines. `glyphs` must be at
// least 1, or a word would never get shorter. With 5, "ab cdefgh" becomes "ab", "cdefg" and "h".
std::vector<std::string> wrapped(std::string_view text, std::size_t glyphs) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    at = end;
    while (!word.empty()) {
      // A line in progress needs one more column for the space. The comparison comes first because
      // the unsigned subtraction would wrap on a full line.
      const std::size_t room = line.empty() ? glyphs : (line.size() + 1 < glyphs ? glyphs - line.size() - 1 : 0);
      if (word.size() <= room) {
        line += (line.empty() ? "" : " ") + std::string(word);
        word = {};
      } else if (line.empty()) {
        lines.emplace_back(word.substr(0, glyphs));
        word.remove_prefix(glyphs);
      } else {
        // Closes the line but keeps the word, which the next pass tries again on an empty line.
        lines.push_back(std::exchange(line, {}));
      }
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace screens::rip
