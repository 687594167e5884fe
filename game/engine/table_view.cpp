#include "game/engine/table_view.h"

#include "game/display_mode.h"
#include "game/engine/engine_state.h"
#include "game/engine/hands.h"
#include "game/engine/phases.h"
#include "game/engine/round_view.h"
#include "game/engine/settlement.h"
#include "screens/card_screens.h"
#include "screens/screen_places.h"
#include "screens/table_screens.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"
#include "store/hand_totals.h"
#include "store/keys.h"
#include "store/players.h"
#include "store/tables.h"

namespace game::engine {
namespace {

constexpr std::uint8_t kDoubled = 5;  // STATUS of a doubled first hand
constexpr std::uint8_t kDoubledSlot = 3;

std::uint8_t place_of(std::uint8_t own_seat, std::uint8_t seat) {
  if (seat == own_seat) return screens::OWNPLACE;
  std::uint8_t place = 0;
  screens::ADJUSTSEAT(own_seat, seat, place);
  return place;
}

void label_seat(std::uint8_t seat, std::uint8_t place, const store::PLAYERREC& player,
                std::int16_t bet) {
  const std::string seat_text = std::to_string(seat);
  const std::string label = seat_text + " " + player.GAMBLER;
  if (!rip_mode()) {
    screens::WRITENAMEWHEREA(place, label);
    return;
  }
  screens::WRITENAMEWHERER(place, label);
  if (screens::unit.ICONSOK && player.FACEID > 0) {
    screens::SHOWFACEWHERER(place, seat_text, screens::IN36(player.FACEID));
  }
  screens::SHOWPLAYERBETS(bet, place);
}

}  // namespace

void mark_turn(std::uint8_t own_seat, std::uint8_t turn_seat) {
  std::uint8_t place = turn_seat == 0 ? 0 : place_of(own_seat, turn_seat);
  if (turn_seat == own_seat && place != 0 && engine.second_hand_in_play) {
    place = screens::SECONDHANDPLACE;
  }
  if (rip_mode()) {
    screens::SHOWTURNR(place);
  } else {
    screens::SHOWTURNA(place);
  }
}

void clear_shown(ShownLists& shown) {
  store::ZEROPLAYERX(shown[1], shown[2], shown[3], shown[4], shown[5]);
}

void SHOWCARDSX(const store::KEY1& key, std::uint8_t own_seat) {
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  for (std::uint8_t seat = 1; seat <= store::SEATS; ++seat) {
    if (table.DATA[2 * seat - 1] == 0) continue;
    const std::uint8_t place = place_of(own_seat, seat);
    show_card_up(table.DATA[2 * seat - 1], place, 1);
    show_card_up(table.DATA[2 * seat], place, 2);
  }
  if (table.CARDS[2] == 0) return;  // between rounds: no deal to draw
  if (rip_mode()) {
    screens::SHOWDEALERHOLECR();
    screens::SHOWDEALER_CARDSR(table.CARDS[2], 2);
  } else {
    screens::SHOW_DOWNCARDSA(screens::DEALERPLACE, 1);
    screens::SHOW_UPCARDSA(table.CARDS[2], screens::DEALERPLACE, 2);
  }
}

void show_own_hands(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t own_seat,
                    std::int32_t& bank) {
  if (!store::valid_seat(own_seat)) return;
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  // Before the offers the record may still hold the last round's hand.
  if (!found || table.FUNC < INSURANCE_SURRENDER || table.FUNC > SETTLEMENT ||
      table.BETS[own_seat] == 0) {
    return;
  }
  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  if (!found) return;
  bank = player.MONEY;
  show_bank(bank);
  const std::int32_t bet = table.BETS[own_seat];
  const bool doubled = player.STATUS == HAND_DOUBLED;
  show_bet(bet * (doubled ? 2 : 1) + (player.SPLIT != NOT_SPLIT ? bet : 0));
  const bool settled = table.FUNC == SETTLEMENT && table.ACTIONS[own_seat] == NOTHING_PENDING;
  const bool hide_double = doubled && !settled;
  store::DATXBBB counted = player.CARDS;
  for (std::uint8_t slot = 1; slot <= 10; ++slot) {
    if (slot == kDoubledSlot && hide_double) {
      show_card_down(screens::OWNPLACE, slot);
      counted[slot] = 0;
    } else {
      show_card_up(player.CARDS[slot], screens::OWNPLACE, slot);
    }
    show_card_up(player.CARDS2[slot], screens::SECONDHANDPLACE, slot);
  }
  const bool own_turn = table.FUNC == TURNS && table.ACTIONS[own_seat] == HAS_TURN;
  store::DAT5BBB totals;
  store::CHECKVALUE(counted, totals);
  const bool first_in_play = own_turn && player.SPLIT != PLAYING_SECOND;
  show_score(totals_text(totals), first_in_play ? SCORE_IN_PLAY : SCORE_FINISHED);
  if (player.SPLIT == NOT_SPLIT) return;
  store::CHECKVALUE(player.CARDS2, totals);
  const bool second_in_play = own_turn && player.SPLIT == PLAYING_SECOND;
  show_second_score(totals_text(totals), second_in_play ? SCORE_IN_PLAY : SCORE_FINISHED);
}

void SHOWTABLEPLAY(const store::KEY1& key, std::uint8_t own_seat, ShownLists& shown) {
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  for (std::uint8_t seat = 1; seat <= store::SEATS; ++seat) {
    if (table.CHAIRS[seat] == 0 || seat == own_seat) continue;
    store::KEY2 player_key;
    store::IN100(table.CHAIRS[seat], player_key);
    store::PLAYERREC player;
    store::FINDPLAYER(player_key, player, found);
    if (!found) continue;

    store::DATXBBB& drawn = shown[seat];
    const std::uint8_t place = place_of(own_seat, seat);
    // A doubled card is the caller's secret until the dealer's hand.
    const bool hide_double = table.FUNC == TURNS && player.STATUS == kDoubled;
    bool changed = false;
    store::DATXBBB next = player.CARDS;
    for (std::uint8_t slot = 1; slot <= 10; ++slot) {
      if (slot == kDoubledSlot && hide_double && drawn[slot] == 0) {
        show_card_down(place, slot);
        next[slot] = FACE_DOWN;
        changed = true;
      } else if (slot == kDoubledSlot && hide_double && drawn[slot] == FACE_DOWN) {
        next[slot] = FACE_DOWN;
      } else if (player.CARDS[slot] != 0 && player.CARDS[slot] != drawn[slot]) {
        show_card_up(player.CARDS[slot], place, slot);
        changed = true;
      }
    }
    if (!changed) continue;
    label_seat(seat, place, player, table.BETS[seat]);
    drawn = next;
  }
}

}  // namespace game::engine
