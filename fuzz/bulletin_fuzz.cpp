// The high-score bulletin is made from player records, which any node (or
// a damaged file) may have filled: whatever the banks and aliases, the
// places stay in order and both bulletin files are the table a BBS can
// show, lines of printable text (and colour codes in the ANSI one).
//
// An input is a series of players, each 8 bytes of number, face and bank
// followed by an alias of up to 40 bytes ended by a zero byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/work_dir.h"
#include "screens/bulletin.h"

namespace {

std::string slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// CR LF lines of at most `widest` visible columns; the only other control
// byte is ESC starting a colour code (ESC [ digits and ';' m) when allowed.
bool bulletin_lines(const std::string& text, std::size_t widest, bool colours) {
  std::size_t column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return false;
      ++i;
      column = 0;
    } else if (ch == 0x1b && colours) {
      if (i + 1 >= text.size() || text[i + 1] != '[') return false;
      i += 2;
      while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ';')) ++i;
      if (i >= text.size() || text[i] != 'm') return false;
    } else if (ch < 32 || ch == 127) {
      return false;
    } else if (++column > widest) {
      return false;
    }
  }
  return column == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz_support::enter_fresh_dir("fuzz-bulletin");
    return true;
  }();
  (void)ready;
  screens::TopPlayers players{};
  screens::TopFaces faces{};
  screens::TopBanks banks{};
  std::string aliases_by_player[256];
  std::size_t at = 0;
  while (at + 8 <= size) {
    std::int16_t player = 0, face = 0;
    std::int32_t bank = 0;
    std::memcpy(&player, data + at, 2);
    std::memcpy(&face, data + at + 2, 2);
    std::memcpy(&bank, data + at + 4, 4);
    at += 8;
    std::string alias;
    while (at < size && data[at] != 0 && alias.size() < 40) alias += static_cast<char>(data[at++]);
    if (at < size && data[at] == 0) ++at;
    if (player == 0) continue;  // an open place's number
    aliases_by_player[static_cast<std::uint8_t>(player)] = alias;
    screens::ORDERSCORE(player, face, bank, players, faces, banks);
  }
  screens::TopAliases aliases;
  for (int place = 1; place <= 10; ++place) {
    if (players[place] != 0) aliases[place] = aliases_by_player[static_cast<std::uint8_t>(players[place])];
    if (place > 1 && players[place] != 0 && banks[place] > banks[place - 1]) __builtin_trap();
    if (place > 1 && players[place] != 0 && players[place - 1] == 0) __builtin_trap();
  }
  screens::MAKEBULLETINR(banks, faces, aliases, "");
  // Two columns of margin, then place, alias and bank: 2 + 52.
  if (!bulletin_lines(slurp(screens::BULLETIN_TEXT), 54, false)) __builtin_trap();
  if (!bulletin_lines(slurp(screens::BULLETIN_ANSI), 54, true)) __builtin_trap();
  return 0;
}
