/*
 * Drives the three sets with random changes and reads many of them back through the store, so that
 * a step which did not take effect is reported at once. step() picks one action, and each action
 * returns an empty string or what went wrong. players_ and seated_ record what the store accepted;
 * later steps draw players and tables from them, and leave() compares the store with them. All
 * choices come from the one generator random_, so an added or dropped draw changes every step
 * after it for the same seed.
 */
#include "power_cut/workload.h"

#include <algorithm>

#include "store/chat_store.h"
#include "store/game_files.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/players.h"
#include "store/state.h"
#include "store/tables.h"

namespace power_cut {
namespace {

constexpr int TABLES = 3;
constexpr std::size_t SEATS = 5;

std::string player_key(std::int16_t number) {
  std::string key;
  store::IN100(number, key);
  return key;
}

// Tells a seating refused for want of room from a real failure. A chair holding 0 is empty; a
// table without a record is not full.
bool table_full(int table) {
  store::GAMEREC rec;
  bool found = false;
  store::FINDGAME(store::table_key(table), rec, found);
  return found && std::count(rec.CHAIRS.items.begin(), rec.CHAIRS.items.end(), 0) == 0;
}

}  // namespace

void open_sets() {
  store::OPENDATABASE1(store::state.NEWYES);
  store::OPENDATABASE2(store::state.NEWYES);
  store::OPENDATABASE3(store::state.NEWYES);
}

void close_sets() {
  store::CLEANUP1();
  store::CLEANUP2();
  store::CLEANUP3();
}

Workload::Workload(std::uint32_t seed, std::int16_t first_player)
    : random_(seed), next_player_(first_player) {}

// Four decks, as the dealer shuffles them.
void Workload::shuffle(store::DAT208BBB& shoe) {
  // Card i gets (i - 1) % 52 + 1: card 52 is 52, card 53 is 1 again and card 208 is 52, so each
  // value from 1 to 52 occurs four times before the shuffle.
  for (int i = 1; i <= 208; ++i) shoe[i] = static_cast<std::uint8_t>((i - 1) % 52 + 1);
  std::shuffle(shoe.items.begin(), shoe.items.end(), random_);
}

std::string Workload::step() {
  // Enrolments first, so that the tables have players to seat.
  const int roll = players_.size() < 8 ? 0 : static_cast<int>(random_() % 100);
  // With fewer than eight players roll is 0, which always enrols. Afterwards the bounds are
  // cumulative: of 100 rolls 25 enrol, 20 seat, 10 leave, 30 play and 15 chat.
  if (roll < 25) return enrol();
  if (roll < 45) return sit_down();
  if (roll < 55) return leave();
  if (roll < 85) return play_round();
  return chat();
}

std::string Workload::enrol() {
  store::PLAYERREC rec;
  store::INITPLAYER(rec);
  // The number is used up even when ADDPLAYER fails, so no later enrolment tries it again; only an
  // accepted player enters players_.
  rec.NUMBER = next_player_++;
  store::IN100(rec.NUMBER, rec.CODENO);
  rec.NAME = "PLAYER " + std::to_string(rec.NUMBER);
  rec.GAMBLER = "Gambler";
  rec.MONEY = 1000;
  bool ok = false;
  store::ADDPLAYER(rec, ok);
  if (!ok) return "enrolling player " + std::to_string(rec.NUMBER) + " failed";
  players_.push_back(rec.NUMBER);
  return {};
}

std::string Workload::sit_down() {
  const int table = 1 + static_cast<int>(random_() % TABLES);
  auto& seated = seated_[table];
  if (seated.size() == SEATS) return {};
  std::vector<std::int16_t> standing;
  for (std::int16_t p : players_) {
    bool busy = false;
    // Looks through every table, not just the chosen one, so that a player holds at most one seat.
    for (const auto& [t, at] : seated_) busy = busy || std::find(at.begin(), at.end(), p) != at.end();
    if (!busy) standing.push_back(p);
  }
  if (standing.empty()) return {};
  const std::int16_t player = standing[random_() % standing.size()];
  std::uint8_t seat = 0;
  bool ok = false;
  store::GAMESEAT(store::table_key(table), player, seat, ok);
  // seated_ knows only this workload's players, so a table that looks free here may be full in the
  // store. The refusal is excused only when no seat was given and the record shows no empty chair.
  if (!ok && seat == 0 && table_full(table)) return {};  // players from before this workload
  if (!ok) return "seating player " + std::to_string(player) + " failed";
  seated.push_back(player);
  return {};
}

int Workload::occupied_table() {
  std::vector<int> tables;
  for (const auto& [t, at] : seated_) {
    if (!at.empty()) tables.push_back(t);
  }
  // Table numbers start at 1, which leaves 0 free to mean none. Tables everybody has left stay in
  // seated_ with an empty list, hence the check above.
  return tables.empty() ? 0 : tables[random_() % tables.size()];
}

std::string Workload::leave() {
  const int table = occupied_table();
  if (table == 0) return sit_down();
  auto& seated = seated_[table];
  const auto which = seated.begin() + static_cast<long>(random_() % seated.size());
  // Copied before the erase below, which invalidates `which`.
  const std::int16_t player = *which;
  store::GIVEUPSEAT(store::table_key(table), player);
  seated.erase(which);
  store::GAMEREC rec;
  bool found = false;
  store::FINDGAME(store::table_key(table), rec, found);
  // Players from before this workload may still sit there.
  if (!found && !seated.empty()) return "table " + std::to_string(table) + " deleted with players";
  const auto& chairs = rec.CHAIRS.items;
  if (found && std::find(chairs.begin(), chairs.end(), player) != chairs.end()) {
    return "player " + std::to_string(player) + " kept his seat";
  }
  // Five empty chairs mean the last player has left, and then the record should be gone.
  if (found && std::count(chairs.begin(), chairs.end(), 0) == 5) {
    return "table " + std::to_string(table) + " kept with nobody";
  }
  return {};
}

// The table's bets and cards, the phase moved on, each seated player's
// hand and bank: one locked step each, as the dealing node makes them.
std::string Workload::play_round() {
  const int table = occupied_table();
  if (table == 0) return sit_down();
  const store::KEY1 key = store::table_key(table);
  bool dealt = false;
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       if (!t.find_read(key, rec)) return;
                       // Seat s bets 10 * s, so seat 3 bets 30; an empty chair bets 0, which also
                       // clears the bet of a player who left.
                       for (int s = 1; s <= 5; ++s) rec.BETS[s] = rec.CHAIRS[s] != 0 ? 10 * s : 0;
                       for (int c = 1; c <= 10; ++c) rec.CARDS[c] = static_cast<std::uint8_t>(random_() % 52 + 1);
                       if (rec.TOPCARD == 0) shuffle(rec.SHOE);
                       // Moves on by eight cards a round and stays within 1 to 208: 0 gives 8, 200
                       // gives 208, and 208 gives 8 again. It does not come back to 0, so the shoe
                       // is shuffled in a table's first round only.
                       rec.TOPCARD = static_cast<std::int16_t>(1 + (rec.TOPCARD + 7) % 208);
                       t.write(rec);
                       dealt = true;
                     });
  if (!dealt) return "table " + std::to_string(table) + " missing for its round";
  store::GAMEREC rec;
  bool found = false;
  store::FINDGAME(key, rec, found);
  store::IMPULSEUPDATE(key, rec.FUNC, true, rec.IMPULSE[4] + 10, rec.IMPULSE[2]);
  for (std::int16_t player : seated_[table]) {
    bool ok = false;
    store::PLAYERCARDUPDATE(player_key(player), static_cast<std::uint8_t>(random_() % 52 + 1),
                            static_cast<std::uint8_t>(random_() % 52 + 1), ok);
    store::PLAYERREC p;
    // Read after the card update, so that the record handed to UPDATEPLAYER is not one from before
    // it.
    store::FINDPLAYER(player_key(player), p, found);
    if (!ok || !found) return "player " + std::to_string(player) + " missing for the round";
    // Between -20 and +20. The cast comes before the subtraction because the generator's values
    // are unsigned and would wrap below zero.
    p.MONEY += static_cast<std::int32_t>(random_() % 41) - 20;
    store::UPDATEPLAYER(p, ok);
    if (!ok) return "paying player " + std::to_string(player) + " failed";
  }
  return {};
}

std::string Workload::chat() {
  const int table = 1 + static_cast<int>(random_() % TABLES);
  const auto sender = static_cast<std::uint8_t>(1 + random_() % SEATS);
  // Any other seat: nobody sends himself a line.
  const auto receiver = static_cast<std::uint8_t>(1 + (sender + random_() % (SEATS - 1)) % SEATS);
  const std::string line = "message " + std::to_string(random_() % 100000);
  store::SENDCHAT(static_cast<std::uint8_t>(table), sender, receiver, line, "from seat " + std::to_string(sender));
  store::CHATREC rec;
  bool found = false;
  store::FINDCHATLOCK(rec, static_cast<std::uint8_t>(table), sender, receiver, found);
  if (!found || rec.LINE1 != line) return "chat line from seat " + std::to_string(sender) + " lost";
  return {};
}

}  // namespace power_cut
