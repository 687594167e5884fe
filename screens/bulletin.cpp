#include "screens/bulletin.h"

#include <cstdio>
#include <string_view>

#include "base/console.h"
#include "base/replace_file.h"
#include "door/pc_screen_codes.h"
#include "door/caller_text.h"
#include "screens/text_service.h"

namespace screens {
namespace {

constexpr int kPlaces = 10;
constexpr std::size_t kAliasWidth = 30;
constexpr std::size_t kBankWidth = 15;
constexpr char kCrLf[] = "\r\n";

std::string right_aligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string left_aligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// One place's columns; an open place shows its number only.
struct Row {
  std::string place;
  std::string alias;
  std::string bank;
};

Row row_of(int place, const TopBanks& banks, const TopAliases& aliases) {
  Row row{right_aligned(std::to_string(place) + ".", 3), "", ""};
  const bool open = aliases[place].empty() && banks[place] == 0;
  if (!open) {
    row.alias = door::printable_text(std::string_view(aliases[place]).substr(0, kAliasWidth));
    row.bank = STRINGMONEY(banks[place]);
  }
  return row;
}

constexpr char kTitle[] = "Tolvane Casino  -  The Ten Best Banks";

std::string color(int foreground) { return door::pc_color_sequence(foreground, 0); }

constexpr std::size_t kTableWidth = 7 + kAliasWidth + kBankWidth;
const std::string kTitleIndent((kTableWidth - std::string_view(kTitle).size()) / 2, ' ');

// CP437 double and single rules.
const std::string kDoubleRule(kTableWidth, '\xCD');
const std::string kSingleRule(kTableWidth, '\xC4');

std::string ansi_bulletin(const TopBanks& banks, const TopAliases& aliases) {
  std::string out = color(7) + kCrLf;
  out += "  " + color(11) + kDoubleRule + kCrLf;
  out += "  " + color(14) + kTitleIndent + kTitle + kCrLf;
  out += "  " + color(11) + kDoubleRule + kCrLf;
  out += "  " + color(3) + "Place  " + left_aligned("Gambler", kAliasWidth) +
         right_aligned("Bank", kBankWidth) + kCrLf;
  out += "  " + color(8) + kSingleRule + kCrLf;
  for (int place = 1; place <= kPlaces; ++place) {
    const Row row = row_of(place, banks, aliases);
    out += "  " + color(place <= 3 ? 14 : 15) + row.place + "    " + color(10) +
           left_aligned(row.alias, kAliasWidth) + color(15) + right_aligned(row.bank, kBankWidth) +
           kCrLf;
  }
  out += "  " + color(11) + kDoubleRule + kCrLf;
  out += color(7) + kCrLf;
  return out;
}

std::string text_bulletin(const TopBanks& banks, const TopAliases& aliases) {
  const std::string double_rule(kTableWidth, '=');
  const std::string single_rule(kTableWidth, '-');
  std::string out = kCrLf;
  out += "  " + double_rule + kCrLf;
  out += "  " + kTitleIndent + kTitle + kCrLf;
  out += "  " + double_rule + kCrLf;
  out += "  Place  " + left_aligned("Gambler", kAliasWidth) + right_aligned("Bank", kBankWidth) +
         kCrLf;
  out += "  " + single_rule + kCrLf;
  for (int place = 1; place <= kPlaces; ++place) {
    const Row row = row_of(place, banks, aliases);
    std::string line = "  " + row.place + "    " + left_aligned(row.alias, kAliasWidth) +
                       right_aligned(row.bank, kBankWidth);
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + kCrLf;
  }
  out += "  " + double_rule + kCrLf;
  return out;
}

// A BBS may show the bulletin at any moment, and two nodes may finish at
// once: each writes a file of its own beside the bulletin and renames it
// over the bulletin, so a reader sees one whole bulletin or the other.
void replace_bulletin(const std::string& name, std::string_view content) {
  if (!base::replace_file(name, content, 0644)) {
    base::console_line("Could not write the high-score bulletin " + name);
  }
}

}  // namespace

void ORDERSCORE(std::int16_t player, std::int16_t face, std::int32_t bank, TopPlayers& players,
                TopFaces& faces, TopBanks& banks) {
  // An equal bank goes below the ones already placed, so of two players with
  // the same bank the lower player number (scanned first) keeps the higher
  // place. Open places are told by their player number 0, not by their bank,
  // so a bank of 0 or less still takes an open place.
  int place = 1;
  while (place <= kPlaces && players[place] != 0 && banks[place] >= bank) ++place;
  if (place > kPlaces) return;
  for (int k = kPlaces; k > place; --k) {
    players[k] = players[k - 1];
    faces[k] = faces[k - 1];
    banks[k] = banks[k - 1];
  }
  players[place] = player;
  faces[place] = face;
  banks[place] = bank;
}

void MAKEBULLETINR(const TopBanks& banks, const TopFaces& /*faces*/, const TopAliases& aliases,
                   const std::string& game_path) {
  replace_bulletin(game_path + BULLETIN_ANSI, ansi_bulletin(banks, aliases));
  replace_bulletin(game_path + BULLETIN_TEXT, text_bulletin(banks, aliases));
}

}  // namespace screens
