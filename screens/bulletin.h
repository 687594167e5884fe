#pragma once
// The high-score lists and the bulletin files a BBS shows its callers.
//
// MAKEBULLETINR writes two files into the game path, both CR LF lines of
// CP437 text, 54 columns wide:
//   TOLVHIGH.ANS  with ANSI colours, for callers with ANSI terminals
//   TOLVHIGH.TXT  the same table as plain text
// Each lists places 1 to 10 with the alias and the bank; an open place shows
// its number only. Aliases show as printable text (control bytes as '?').
// Each file is replaced whole (written beside it, then renamed over it), so
// a BBS showing it never sees a half-written one. A file that cannot be
// written gets a console line; the old bulletin then stays.

#include <array>
#include <cstdint>
#include <string>

namespace screens {

inline constexpr char BULLETIN_ANSI[] = "TOLVHIGH.ANS";
inline constexpr char BULLETIN_TEXT[] = "TOLVHIGH.TXT";

using TopPlayers = std::array<std::int16_t, 11>;  // places 1..10
using TopFaces = std::array<std::int16_t, 11>;
using TopBanks = std::array<std::int32_t, 11>;
using TopAliases = std::array<std::string, 11>;

// Enters a player into the ten best banks, highest first. An open place
// holds player 0. An equal bank goes below the ones already placed, so among
// equal banks the player entered first keeps the higher place; a bank below
// the tenth is left out.
void ORDERSCORE(std::int16_t player, std::int16_t face, std::int32_t bank, TopPlayers& players,
                TopFaces& faces, TopBanks& banks);

// Writes the bulletin files into the game path (empty: the current
// directory). `faces` is not shown: face pictures exist on RIP screens only.
void MAKEBULLETINR(const TopBanks& banks, const TopFaces& faces, const TopAliases& aliases,
                   const std::string& game_path);

}  // namespace screens
