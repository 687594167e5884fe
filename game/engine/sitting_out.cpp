#include "game/engine/sitting_out.h"

#include "game/display_mode.h"
#include "game/engine/pay_me.h"
#include "game/engine/phases.h"
#include "game/engine/settlement.h"
#include "game/engine/table_picture.h"
#include "game/engine/table_view.h"
#include "screens/round_screens.h"
#include "store/players.h"
#include "store/tables.h"

namespace game::engine {
namespace {

constexpr std::uint8_t kTwentyOne = 21;

enum class Shown { nothing, deal, end };

// How much of the round was drawn, on which picture.
struct RoundShown {
  std::uint32_t picture = 0;
  Shown shown = Shown::nothing;
};
RoundShown round_shown;

void show_sitting_out() {
  if (rip_mode()) {
    screens::SHOWSITOUTR();
  } else {
    screens::SHOWSITOUTA();
  }
}

void show_round_end(screens::RoundEnd end, int dealer_total) {
  if (rip_mode()) {
    screens::SHOWROUNDENDR(end, dealer_total);
  } else {
    screens::SHOWROUNDENDA(end, dealer_total);
  }
}

// How the round ended, as a caller without a hand in the settlement is told.
void show_end(const store::GAMEREC& table) {
  if (table.FUNC == ALL_BUST) {
    show_round_end(screens::RoundEnd::every_hand_bust, 0);
  } else if (table.FUNC == NO_BETS) {
    show_round_end(screens::RoundEnd::no_hand_left, 0);
  } else {
    show_dealer_turned_up(table.CARDS, store::DATXBBB::size());
    const std::uint8_t total = best_total_of(table.CARDS);
    show_round_end(table.BLACKJACK == DEALER_BLACKJACK ? screens::RoundEnd::dealer_blackjack
                   : total > kTwentyOne                ? screens::RoundEnd::dealer_busts
                                                       : screens::RoundEnd::dealer_has,
                   total);
  }
}

bool holds_no_hand(const store::KEY2& player_key) {
  store::PLAYERREC player;
  bool found = false;
  store::FINDPLAYER(player_key, player, found);
  return found && player.CARDS[1] == 0;
}

}  // namespace

void follow_round_without_hand(const store::GAMEREC& table, std::uint8_t seat,
                               const store::KEY2& player_key) {
  if (!store::valid_seat(seat)) return;
  if (round_shown.picture != table_picture()) round_shown = {table_picture(), Shown::nothing};
  switch (table.FUNC) {
    case BETWEEN_ROUNDS:
    case BETTING:
    case DEALING:
      round_shown.shown = Shown::nothing;  // the next round's deal is still to come
      return;
    case SETTLEMENT:
    case ALL_BUST:
    case NO_BETS:
      // A seat in the settlement is shown its own result by its step.
      if (table.SAVEACT[seat] != NOTHING_PENDING || round_shown.shown == Shown::end) return;
      if (round_shown.shown == Shown::nothing && !holds_no_hand(player_key)) {
        round_shown.shown = Shown::end;
        return;
      }
      if (round_shown.shown == Shown::nothing) show_dealer_dealt(table);
      show_end(table);
      round_shown.shown = Shown::end;
      return;
    default:
      if (table.SAVEACT[seat] != NOTHING_PENDING || round_shown.shown != Shown::nothing) return;
      // A caller who surrendered saw the deal when picking up his cards and
      // was told what his surrender cost: his round is over.
      if (!holds_no_hand(player_key)) {
        round_shown.shown = Shown::end;
        return;
      }
      show_dealer_dealt(table);
      show_sitting_out();
      round_shown.shown = Shown::deal;
      return;
  }
}

}  // namespace game::engine
