/*
 * Draws cards from the shoe in the table record and replaces it when it runs low or out.
 * ANOTHERCARD and GAMECARDUPDATE each read the record under the lock, check that the phase still
 * allows the change, and write it back in the same step; a failed check returns before the write
 * and leaves the table as it was. TOPCARD is the index of the next card to draw, and is one past
 * the last index once the shoe is used up.
 */
#include "game/engine/shoe.h"

#include <algorithm>

#include "game/engine/phases.h"
#include "screens/clock_service.h"
#include "store/locked_step.h"

namespace game::engine {
namespace {

constexpr int kReservePerHand = 7;
constexpr std::int32_t kSecondsAfterCard = 20;
constexpr std::int32_t kSecondsToBetAfterShuffle = 20;

}  // namespace

// With one player 7 + 7 = 14 cards are kept back: TOPCARD 193 gives 208 - 193 = 15 and the shoe
// stays, 194 gives 14 and it is reshuffled. A used-up shoe (209) gives -1 and is caught by the
// same comparison.
bool shoe_needs_reshuffle(std::int16_t topcard, int seated) {
  const int left = screens::SHOESIZE - topcard;
  return topcard <= 0 || kReservePerHand * seated + kReservePerHand >= left;
}

void install_shoe(store::GAMEREC& rec, const screens::SHOEARR& shoe) {
  for (std::size_t i = 1; i <= store::DAT208BBB::size(); ++i) rec.SHOE[i] = shoe[i];
  rec.TOPCARD = 1;
}

std::uint8_t take_card(store::GAMEREC& rec) {
  // Tested before the read, so drawing card 208 still works and leaves TOPCARD at 209; the draw
  // after that brings in the fresh shoe.
  if (rec.TOPCARD < 1 || rec.TOPCARD > screens::SHOESIZE) {
    screens::SHOEARR fresh{};
    screens::SHUFFLEDECK(fresh);
    install_shoe(rec, fresh);
  }
  const std::uint8_t card = rec.SHOE[static_cast<std::size_t>(rec.TOPCARD)];
  ++rec.TOPCARD;
  return card;
}

void ANOTHERCARD(const store::KEY1& key, std::uint8_t seat, std::span<std::uint8_t> cards,
                 std::int32_t now, std::int32_t today) {
  // Cleared before any check, so every early return below leaves the caller with zeros and not
  // with old cards.
  std::fill(cards.begin(), cards.end(), 0);
  // Has to precede the locked step, where `seat` indexes ACTIONS.
  if (!store::valid_seat(seat)) return;
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       if (!t.find_read(key, rec)) return;
                       if (rec.FUNC != TURNS || rec.ACTIONS[seat] != HAS_TURN) return;
                       // A split's two cards are drawn in one step, so no other node can draw
                       // between them.
                       for (std::uint8_t& card : cards) card = take_card(rec);
                       store::stamp_change(rec, today, now);
                       store::deadline(rec) = now + kSecondsAfterCard;
                       t.write(rec);
                     });
}

void GAMECARDUPDATE(const store::KEY1& key, const screens::SHOEARR& shoe) {
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       // The first shoe to land sets FUNC to BETTING, so a later one stops here
                       // and cannot wipe bets already placed.
                       if (!t.find_read(key, rec) || rec.FUNC != BETWEEN_ROUNDS) return;
                       rec.FUNC = BETTING;
                       rec.BLACKJACK = 0;
                       install_shoe(rec, shoe);
                       rec.CARDS.fill(0);
                       rec.DATA.fill(0);
                       rec.BETS.fill(0);
                       rec.ACTIONS.fill(0);
                       store::stamp_change(rec, screens::DATESTAMP(), screens::TIMESTAMP());
                       // Counts from the time stamp_change has just written, so the stamp must
                       // come first.
                       store::deadline(rec) = store::changed_time(rec) + kSecondsToBetAfterShuffle;
                       t.write(rec);
                     });
}

}  // namespace game::engine
