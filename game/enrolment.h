#pragma once
// A caller without a player record may join: an alias, the next player
// number and a bank of 100.

#include <cstdint>
#include <string>

namespace game {

// Asks whether the caller wants to join; only 'Y' enrols (ADDGAMBLER), and
// then NEWX becomes 'N'.
void ADDPROCESS(const std::string& PLAYERNAME, std::string& ALIASNAME, std::int16_t& PLAYERNO,
                char& NEWX);

// Enrols the caller: the alias as typed (empty and already used ones too),
// in RIP first a face when the terminal shows faces, the next player number
// and a new player record. A master record that cannot be raised or a
// record that cannot be added ends the program with a console line.
void ADDGAMBLER(std::int16_t& PLAYERNO, const std::string& PLAYERNAME, std::string& ALIASNAME);

}  // namespace game
