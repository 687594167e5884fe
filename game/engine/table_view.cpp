/*
 * Draws the table from the stored game and player records, through the RIP or the ANSI screens.
 * SHOWSEATS and SHOWTABLEPLAY send only differences from what was drawn before, kept in
 * seats_drawn for labels and bets and in the caller's shown lists for cards; SHOWCARDSX and
 * show_own_hands redraw without consulting either. A new picture number resets seats_drawn but not
 * the shown lists, so cards already listed there are drawn again only after clear_shown.
 */
#include "game/engine/table_view.h"

#include "game/display_mode.h"
#include "game/engine/engine_state.h"
#include "game/engine/hands.h"
#include "game/engine/pay_me.h"
#include "game/engine/phases.h"
#include "game/engine/round_view.h"
#include "game/engine/settlement.h"
#include "game/engine/table_picture.h"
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
// A double takes a single card after the dealt pair, so that card lies in slot 3.
constexpr std::uint8_t kDoubledSlot = 3;

// An onlooker's own_seat of 0 equals no seat from 1 to 5, so for him each seat's place comes from
// ADJUSTSEAT.
std::uint8_t place_of(std::uint8_t own_seat, std::uint8_t seat) {
  if (seat == own_seat) return screens::OWNPLACE;
  std::uint8_t place = 0;
  screens::ADJUSTSEAT(own_seat, seat, place);
  return place;
}

// The seats as labelled on the picture `picture`: the player drawn at each
// (0 none) and, on RIP, the bet drawn with the label.
struct SeatsDrawn {
  std::uint32_t picture = 0;
  store::OneBased<std::int16_t, 5> player{};
  store::OneBased<std::int16_t, 5> bet{};
};
SeatsDrawn seats_drawn;

// The label is the seat number and the alias, such as "2 Alias 32". Only RIP adds a face, when
// icons are available and the player has chosen one, and the bet.
void label_other_seat(std::uint8_t seat, std::uint8_t place, const store::PLAYERREC& player,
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

void label_own_seat(const store::PLAYERREC& player) {
  if (rip_mode()) {
    screens::SHOWALIASR(player.GAMBLER);
  } else {
    screens::SHOWALIASA(player.GAMBLER);
  }
}

void empty_seat(std::uint8_t place) {
  if (rip_mode()) {
    screens::SHOWEMPTYSEATR(place);
  } else {
    screens::SHOWEMPTYSEATA(place);
  }
}

void label_seats(const store::GAMEREC& table, std::uint8_t own_seat, ShownLists& shown) {
  if (seats_drawn.picture != table_picture()) seats_drawn = {table_picture(), {}, {}};
  for (std::uint8_t seat = 1; seat <= store::SEATS; ++seat) {
    const std::int16_t number = table.CHAIRS[seat];
    const std::uint8_t place = place_of(own_seat, seat);
    std::int16_t& drawn = seats_drawn.player[seat];
    std::int16_t& bet = seats_drawn.bet[seat];
    // The label still stands. An empty seat that was empty before also ends here, hence the test
    // for a number before a changed RIP bet is drawn.
    if (number == drawn) {
      if (rip_mode() && number != 0 && seat != own_seat && table.BETS[seat] != bet) {
        bet = table.BETS[seat];
        screens::SHOWPLAYERBETS(bet, place);
      }
      continue;
    }
    // The old player's label and cards go before the new one is looked up. Clearing the shown list
    // makes the newcomer's cards count as undrawn even where they equal the old ones.
    if (drawn != 0 && seat != own_seat) {
      empty_seat(place);
      shown[seat] = {};
    }
    // Stays 0 unless a record is found below, so a seat with a missing record is tried again at
    // the next call.
    drawn = 0;
    store::KEY2 player_key;
    store::IN100(number, player_key);
    store::PLAYERREC player;
    bool found = false;
    if (number != 0) store::FINDPLAYER(player_key, player, found);
    if (!found) continue;
    bet = table.BETS[seat];
    if (seat == own_seat) {
      label_own_seat(player);
    } else {
      label_other_seat(seat, place, player, bet);
    }
    drawn = number;
  }
}

}  // namespace

void mark_turn(std::uint8_t own_seat, std::uint8_t turn_seat) {
  std::uint8_t place = turn_seat == 0 ? 0 : place_of(own_seat, turn_seat);
  // The test of place matters for an onlooker when nobody has the turn: both seats are then 0 and
  // would otherwise match as an own turn.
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
  // DATA holds the dealt pairs in seat order, two entries a seat: seat 3 has its cards at 5 and 6.
  for (std::uint8_t seat = 1; seat <= store::SEATS; ++seat) {
    // A seat out of the round (given up, perhaps taken again since, or
    // surrendered) keeps its dealt cards in the record, not on the table.
    if (table.DATA[2 * seat - 1] == 0 || table.SAVEACT[seat] == NOTHING_PENDING) continue;
    const std::uint8_t place = place_of(own_seat, seat);
    show_card_up(table.DATA[2 * seat - 1], place, 1);
    show_card_up(table.DATA[2 * seat], place, 2);
  }
  // A settled seat's caller has seen the dealer's whole hand turned up.
  if (table.FUNC == SETTLEMENT && store::valid_seat(own_seat) && table.SAVEACT[own_seat] != 0 &&
      table.ACTIONS[own_seat] == NOTHING_PENDING) {
    show_dealer_turned_up(table.CARDS, store::DATXBBB::size());
  } else {
    show_dealer_dealt(table);
  }
}

// Only the up card's value is passed to the screens; the hole card is drawn as a back, its value
// never sent.
void show_dealer_dealt(const store::GAMEREC& table) {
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
  // Keeps an onlooker's seat 0 from being used as an index into BETS and ACTIONS below.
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
  // Written only once both records are found and the phase and bet allow a hand; on the earlier
  // returns the caller's value is left as it was.
  bank = player.MONEY;
  show_bank(bank);
  const std::int32_t bet = table.BETS[own_seat];
  const bool doubled = player.STATUS == HAND_DOUBLED;
  // With a bet of 10, a double or a split shows 20, and both together 10 * 2 + 10 = 30.
  show_bet(bet * (doubled ? 2 : 1) + (player.SPLIT != NOT_SPLIT ? bet : 0));
  const bool settled = table.FUNC == SETTLEMENT && table.ACTIONS[own_seat] == NOTHING_PENDING;
  const bool hide_double = doubled && !settled;
  // The score is taken from a copy without the hidden card, or the total would give it away: 5, 3
  // and a hidden 9 score 8, not 17, until the seat is settled.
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
  // At most one score is marked in play: PLAYING_SECOND moves the mark from the first hand to the
  // second.
  const bool first_in_play = own_turn && player.SPLIT != PLAYING_SECOND;
  show_score(totals_text(totals), first_in_play ? SCORE_IN_PLAY : SCORE_FINISHED);
  if (player.SPLIT == NOT_SPLIT) return;
  store::CHECKVALUE(player.CARDS2, totals);
  const bool second_in_play = own_turn && player.SPLIT == PLAYING_SECOND;
  show_second_score(totals_text(totals), second_in_play ? SCORE_IN_PLAY : SCORE_FINISHED);
}

void SHOWSEATS(const store::KEY1& key, std::uint8_t own_seat, ShownLists& shown) {
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (found) label_seats(table, own_seat, shown);
}

void SHOWTABLEPLAY(const store::KEY1& key, std::uint8_t own_seat, ShownLists& shown) {
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return;
  // Must come before the cards are compared, since it clears the shown list of a seat that changed
  // hands.
  label_seats(table, own_seat, shown);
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
    store::DATXBBB next = player.CARDS;
    // A hidden double is drawn as a back once and recorded as FACE_DOWN; later beats carry that
    // mark over without drawing. Recording the real card instead would make it look already shown.
    // Once the turns end, a 9 differs from the mark 254 and is drawn face up.
    for (std::uint8_t slot = 1; slot <= 10; ++slot) {
      if (slot == kDoubledSlot && hide_double && drawn[slot] == 0) {
        show_card_down(place, slot);
        next[slot] = FACE_DOWN;
      } else if (slot == kDoubledSlot && hide_double && drawn[slot] == FACE_DOWN) {
        next[slot] = FACE_DOWN;
      } else if (player.CARDS[slot] != 0 && player.CARDS[slot] != drawn[slot]) {
        show_card_up(player.CARDS[slot], place, slot);
      }
    }
    // Emptied slots are recorded as 0 without drawing, so the same card dealt there later counts
    // as new.
    drawn = next;
  }
}

}  // namespace game::engine
