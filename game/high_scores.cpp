#include "game/high_scores.h"

#include <algorithm>

#include "screens/bulletin.h"
#include "store/keys.h"
#include "store/master.h"
#include "store/players.h"
#include "store/state.h"
#include "store/tables.h"

namespace game {

int HIGHSCORES(std::int16_t player_no) {
  store::GAMEREC master;
  store::INITGAME(master);
  bool found = false;
  store::GETMASTREC(master, found);
  if (!found) return 0;

  // Numbers past the last player key would wrap onto the keys of low
  // numbers and list those players twice; no record is ever filed there.
  const int count = std::min<int>(store::master_count(master), store::MAXPLAYERNO);
  screens::TopPlayers players{};
  screens::TopFaces faces{};
  screens::TopBanks banks{};
  store::KEY2 key;
  store::PLAYERREC rec;
  for (int n = 1; n <= count; ++n) {
    store::IN100(static_cast<std::int16_t>(n), key);
    store::FINDPLAYER(key, rec, found);
    if (found) {
      screens::ORDERSCORE(static_cast<std::int16_t>(n), rec.FACEID, rec.MONEY, players, faces,
                          banks);
    }
  }

  screens::TopAliases aliases{};
  int own_place = 0;
  for (int place = 1; place < static_cast<int>(aliases.size()); ++place) {
    store::IN100(players[place], key);
    store::FINDPLAYER(key, rec, found);
    if (!found) break;  // an open place holds number 0, which has no record
    aliases[place] = rec.GAMBLER;
    if (player_no > 0 && players[place] == player_no) own_place = place;
  }
  screens::MAKEBULLETINR(banks, faces, aliases, store::state.GAMEFILEPATH);
  return own_place;
}

}  // namespace game
