/*
 * Draws buttons and keeps a record, by group, of the mouse fields put into scenes. A button is
 * drawn first and then passed to add_field, which both sends its field and records it; drop_fields
 * rebuilds the remaining fields from that record. A field sent past add_field would therefore
 * vanish at the next drop. The record changes at once while the commands wait in the Scene, so the
 * scene has to be sent for the terminal to match.
 */
#include "screens/rip/controls.h"

#include <array>
#include <cctype>
#include <vector>

namespace screens::rip {
namespace {

struct Field {
  Rect area;
  std::string keys;
};

std::array<std::vector<Field>, static_cast<std::size_t>(FieldGroup::kCount)>& shown_fields() {
  static std::array<std::vector<Field>, static_cast<std::size_t>(FieldGroup::kCount)> fields;
  return fields;
}

std::vector<Field>& fields_of(FieldGroup group) {
  return shown_fields()[static_cast<std::size_t>(group)];
}

}  // namespace

void draw_button(Scene& scene, const Rect& r, std::string_view label, char key, int face) {
  scene.panel(r, face, kWhite)
      .colour(kDarkGrey)
      .line({r.x0 + 1, r.y1}, {r.x1, r.y1})
      .line({r.x1, r.y0 + 1}, {r.x1, r.y1})
      .font(0, 1);
  // Leaves 8 pixels free in the width: a button 73 wide fits (73 - 8) / 8 = 8 glyphs, and "Yes"
  // starts 24 pixels in.
  const std::size_t fits = static_cast<std::size_t>((r.width() - 8) / 8);
  const std::string_view text = label.substr(0, fits);
  const int x = r.x0 + (r.width() - 8 * static_cast<int>(text.size())) / 2;
  const int y = r.y0 + (r.height() - 8) / 2;
  if (text.empty()) return;
  scene.colour(kBlack).text_at({x, y}, text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) ==
        std::toupper(static_cast<unsigned char>(key))) {
      // Overprints the one glyph in place, at 8 pixels per character.
      scene.colour(kRed).text_at({x + 8 * static_cast<int>(i), y}, text.substr(i, 1));
      break;
    }
  }
}

void add_button(Scene& scene, FieldGroup group, const Rect& r, std::string_view label,
                std::string_view keys, int face) {
  draw_button(scene, r, label, keys.empty() ? '\0' : keys.front(), face);
  add_field(scene, group, r, keys);
}

void add_field(Scene& scene, FieldGroup group, const Rect& r, std::string_view keys) {
  scene.mouse_field(r, keys);
  fields_of(group).push_back({r, std::string(keys)});
}

void drop_fields(Scene& scene, FieldGroup group) {
  if (fields_of(group).empty()) return;
  // Emptied before the loop below, which then defines just the fields that stay.
  fields_of(group).clear();
  scene.kill_mouse_fields();
  for (const auto& fields : shown_fields()) {
    for (const Field& f : fields) scene.mouse_field(f.area, f.keys);
  }
}

// Sends nothing to the terminal; it only clears the record.
void forget_fields() {
  for (auto& fields : shown_fields()) fields.clear();
}

}  // namespace screens::rip
