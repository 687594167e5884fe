#pragma once
// The high-score lists and the bulletin files a BBS shows its callers.

#include <array>
#include <cstdint>
#include <string>

namespace screens {

using TopPlayers = std::array<std::int16_t, 11>;  // places 1..10
using TopFaces = std::array<std::int16_t, 11>;
using TopBanks = std::array<std::int32_t, 11>;
using TopAliases = std::array<std::string, 11>;

// Enters a player into the ten best banks, highest first.
void ORDERSCORE(std::int16_t player, std::int16_t face, std::int32_t bank, TopPlayers& players,
                TopFaces& faces, TopBanks& banks);

// Writes the bulletin files into the game path.
void MAKEBULLETINR(const TopBanks& banks, const TopFaces& faces, const TopAliases& aliases,
                   const std::string& game_path);

}  // namespace screens
