#include "utility/alias_editor.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "door/caller_text.h"
#include "door/charset.h"
#include "door/sysop_name.h"
#include "store/keys.h"
#include "store/master.h"
#include "store/players.h"
#include "store/tables.h"
#include "utility/frame_entry.h"

namespace utility {
namespace {

enum class SearchBy { Name, Alias };

constexpr int kPromptColumn = 15;
constexpr int kPromptRow = 12;
constexpr int kHelpRow = kLowestRowDrawn;
constexpr std::size_t kHelpLength = 65;
constexpr int kFieldColumn = 22;  // the column before the field
constexpr int kFieldRow = 13;
constexpr int kFieldLength = 30;
constexpr int kFaceFieldColumn = 35;
constexpr int kFaceFieldLength = 2;
constexpr std::int16_t kFirstFace = 1;
constexpr std::int16_t kLastFace = 60;

struct Match {
  store::KEY2 key;
  std::string shown;  // the current alias, or the BBS name when searched by alias
  std::int16_t face = 0;
};

// Names and aliases came from callers: on the sysop's terminal they show as
// text only, CP437 letters as the terminal's own.
std::string shown_text(const std::string& text) {
  return door::cp437_to_utf8(door::printable_text(text));
}

void paint_field(Console& console, int column, int length, int foreground, int background) {
  console.goto_xy(column + 1, kFieldRow);
  console.set_color(foreground, background);
  console.write(std::string(static_cast<std::size_t>(length), ' '));
}

std::string entry(Console& console, int column, int length) {
  std::string text;
  bool escaped = false;  // Escape ends an entry like Enter
  FRAMEENTRY(console, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(column),
             kFieldRow, 1, text, escaped);
  return text;
}

// The count of player numbers issued; the master record is made when the
// store has none yet. False when there is still none.
bool issued_numbers(int& count) {
  store::GAMEREC master;
  store::INITGAME(master);
  bool found = false;
  store::GETMASTREC(master, found);
  if (!found) {
    store::ADDMASTREC(master);
    store::GETMASTREC(master, found);
    if (!found) return false;
  }
  // Numbers past the last player key would wrap onto the keys of low ones.
  count = std::min<int>(store::master_count(master), store::MAXPLAYERNO);
  return true;
}

// A name is looked for as the game files it, so the sysop may type it as
// the drop file gives it; an alias is looked for exactly as typed.
bool find_player(SearchBy by, const std::string& search, int count, Match& match) {
  const std::string sought =
      by == SearchBy::Name ? door::player_name(door::caller_name(search)) : search;
  store::PLAYERREC rec;
  for (int n = 1; n <= count; ++n) {
    store::IN100(static_cast<std::int16_t>(n), match.key);
    bool found = false;
    store::FINDPLAYER(match.key, rec, found);
    if (!found) continue;
    if ((by == SearchBy::Name ? rec.NAME : rec.GAMBLER) != sought) continue;
    match.shown = by == SearchBy::Name ? rec.GAMBLER : rec.NAME;
    match.face = rec.FACEID;
    return true;
  }
  return false;
}

// A whole decimal number from 1 to 60, or nothing.
bool face_number(const std::string& text, std::int16_t& face) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || value < kFirstFace || value > kLastFace) return false;
  face = static_cast<std::int16_t>(value);
  return true;
}

std::string two_wide(std::int16_t number) {
  std::string text = std::to_string(number);
  return text.size() < 2 ? std::string(2 - text.size(), ' ') + text : text;
}

// The line under the field.
void help_line(Console& console, std::string_view text) {
  console.set_color(7, 0);
  console.goto_xy(kPromptColumn, kHelpRow);
  console.write(door::cp437_to_utf8(door::printable_field(text, kHelpLength)));
}

void update(Console& console, SearchBy by) {
  int count = 0;
  if (!issued_numbers(count)) return;

  console.goto_xy(kPromptColumn, kPromptRow);
  console.set_color(7, 0);
  console.write(by == SearchBy::Name ? "Enter Players name exactly as appears in the BBS"
                                     : "Enter Players Alias exactly as appears in the BBS");
  help_line(console, by == SearchBy::Name
                         ? "The name as the BBS gives it, e.g. John Smith.  Enter quits."
                         : "Case and blanks count, as the table shows it.  Enter alone quits.");
  paint_field(console, kFieldColumn, kFieldLength, 7, 1);
  const std::string search = entry(console, kFieldColumn, kFieldLength);
  if (search.empty()) return;

  Match match;
  const bool found = count > 0 && find_player(by, search, count, match);
  console.set_color(7, 0);
  if (!found) {
    help_line(console, (by == SearchBy::Name ? "No player is named " : "No player has the alias ") +
                           search + ".");
    return;
  }
  help_line(console, "");

  console.goto_xy(kPromptColumn, kPromptRow);
  console.write(std::string(by == SearchBy::Name ? "Enter New Gambler alias name.  (Currently: "
                                                 : "Enter New Gambler alias name.  (RealName: ") +
                shown_text(match.shown) + ")");
  paint_field(console, kFieldColumn, kFieldLength, 14, 2);
  const std::string alias = entry(console, kFieldColumn, kFieldLength);
  bool ok = false;
  if (!alias.empty()) store::change_alias(match.key, alias, ok);

  console.set_color(7, 0);
  console.goto_xy(kPromptColumn, kPromptRow);
  console.write("      Enter New Face number.  (Currently: " + two_wide(match.face) +
                ")          ");
  paint_field(console, kFieldColumn, kFieldLength, 7, 0);
  paint_field(console, kFaceFieldColumn, kFaceFieldLength, 14, 5);
  std::int16_t face = 0;
  if (face_number(entry(console, kFaceFieldColumn, kFaceFieldLength), face)) {
    store::change_face(match.key, face, ok);
  }
}

}  // namespace

void UPDATEBYNAME(Console& console) { update(console, SearchBy::Name); }

void UPDATEBYALIAS(Console& console) { update(console, SearchBy::Alias); }

}  // namespace utility
