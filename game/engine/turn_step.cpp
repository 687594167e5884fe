/*
 * Plays one beat of the turn phase for one seat. It first ends an overdue turn, then goes on only
 * if the seat holds the turn, and settles hands that need no decision before it looks at the key.
 * Otherwise it offers the choices, carries out the move, and shows the score of the hand next in
 * play. What carries over to the next beat is in the stored record and table, plus
 * engine.FIRSTPLAY, which says whether to draw the prompt again. While a split's second hand is
 * played, finishing it hands play to the first hand and does not pass the turn.
 */
#include "game/engine/turn_step.h"

#include "game/display_mode.h"
#include "game/engine/card_rank.h"
#include "game/engine/caller_keys.h"
#include "game/engine/engine_state.h"
#include "game/engine/hands.h"
#include "game/engine/own_player.h"
#include "game/engine/phase_end.h"
#include "game/engine/phases.h"
#include "game/engine/prompt_keys.h"
#include "game/engine/round_view.h"
#include "game/engine/settlement.h"
#include "game/engine/turn_choices.h"
#include "game/engine/turn_moves.h"
#include "screens/card_screens.h"
#include "screens/clock_service.h"
#include "screens/entries.h"
#include "screens/round_screens.h"
#include "screens/table_screens.h"
#include "store/hand_totals.h"
#include "store/heartbeat.h"
#include "store/players.h"
#include "store/tables.h"

namespace game::engine {
namespace {

// A hand that reaches 21 keeps the single total 21, soft or hard.
constexpr store::DAT5BBB kTwentyOne{{21, 0, 0, 0, 0}};

void end_turn(const store::KEY1& key, std::uint8_t seat) {
  NEXTPLAYER(key, seat, TURNS, SEAT_TURN);
}

// Hit and stand need no test here, because the prompt is drawn only for a live hand.
void show_prompt(const TurnChoices& choices) {
  if (rip_mode()) {
    screens::ERASE_BUTTONS();
    screens::SHOWHIT_STANDR();
    if (choices.double_down) screens::SHOWDOUBLER();
    if (choices.split) screens::SHOWSPLITR();
  } else {
    screens::ERASE_COMMANDA();
    screens::SHOWCOMMANDSA();
    screens::SHOWHIT_STANDA();
    if (choices.double_down) screens::SHOWDOUBLEA();
    if (choices.split) screens::SHOWSPLITA();
  }
}

// The second hand is finished (21, bust, stood or full): the first hand is
// played next.
void finish_second_hand(const store::KEY2& player_key, store::PLAYERREC& player,
                        std::uint8_t status) {
  change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    // Totals are worked out afresh from the stored cards, then replaced by the single 21 where
    // that is the result.
    store::CHECKVALUE(rec.CARDS2, rec.TOTALS2);
    if (status == HAND_21) rec.TOTALS2 = kTwentyOne;
    // HAND_LIVE means stood or full, and leaves STATUS2 as it is.
    if (status != HAND_LIVE) rec.STATUS2 = status;
    // This moves play on: hand_in_play now gives CARDS, and the seat still holds the turn.
    rec.SPLIT = PLAYING_FIRST;
    return true;
  });
}

void finish_first_hand(const store::KEY2& player_key, store::PLAYERREC& player,
                       std::uint8_t status) {
  change_own_player(player_key, player, [&](store::PLAYERREC& rec) {
    store::CHECKVALUE(rec.CARDS, rec.TOTALS);
    if (status == HAND_21 || status == HAND_BLACKJACK) rec.TOTALS = kTwentyOne;
    rec.STATUS = status;
    return true;
  });
}

// Steps that end the hand before the caller is asked anything; true when
// the step is over.
bool hand_ends_by_itself(const store::KEY1& key, const store::KEY2& player_key,
                         const store::GAMEREC& table, std::uint8_t seat,
                         store::PLAYERREC& player) {
  // Read before finish_second_hand changes SPLIT in the same record.
  const bool second = player.SPLIT == PLAYING_SECOND;
  store::DAT5BBB totals;
  store::CHECKVALUE(hand_in_play(player), totals);
  const TurnChoices choices = turn_choices(player, table.BETS[seat]);
  if (second && (totals[1] == 21 || (choices.live && choices.full))) {
    // Only the second hand is over, so the turn is not ended; the next beat takes up the first
    // hand.
    finish_second_hand(player_key, player, totals[1] == 21 ? HAND_21 : HAND_LIVE);
    if (totals[1] == 21) {
      show_second_score("21", SCORE_IN_PLAY);
    } else {
      show_second_score(totals_text(totals), SCORE_FINISHED);
    }
    return true;
  }
  if (!second && totals[1] == 21) {
    // Only an unsplit two-card 21 is a blackjack: 1 and 13 qualify, while 21, 3 and 10 after a
    // split end as HAND_21.
    const bool blackjack = cards_in(player.CARDS) == 2 && player.SPLIT == NOT_SPLIT;
    // A blackjack found at the insurance step had its moment there.
    const bool announced = player.STATUS == HAND_TWO_CARD_21;
    finish_first_hand(player_key, player, blackjack ? HAND_BLACKJACK : HAND_21);
    if (blackjack && !announced) show_blackjack();
    end_turn(key, seat);
    show_score(blackjack ? "BJ!" : "21", SCORE_IN_PLAY);
    erase_commands();
    return true;
  }
  if (!second && choices.live && choices.full) {  // ten cards: the hand stands
    end_turn(key, seat);
    show_score(totals_text(totals), SCORE_IN_PLAY);
    erase_commands();
    return true;
  }
  // Comes after the tests for 21, so a caller's own 21 or blackjack is recorded even when the
  // dealer has one. Any other hand ends here before its key is read: 10 and 6 with H typed takes
  // no card.
  if (table.BLACKJACK == DEALER_BLACKJACK) {
    end_turn(key, seat);
    show_dealer_card(table.CARDS[1], 1);
    show_score(totals_text(totals), SCORE_IN_PLAY);
    erase_commands();
    return true;
  }
  return false;
}

void show_hand_in_play(const store::PLAYERREC& player) {
  if (player.SPLIT == PLAYING_SECOND) {
    store::DAT5BBB totals;
    store::CHECKVALUE(player.CARDS2, totals);
    const std::uint8_t attribute = player.STATUS2 == HAND_BUST ? SCORE_FINISHED : SCORE_IN_PLAY;
    show_second_score(totals_text(totals), attribute);
  } else {
    store::DAT5BBB totals;
    store::CHECKVALUE(player.CARDS, totals);
    show_score(totals_text(totals), SCORE_IN_PLAY);
  }
}

}  // namespace

// The checks run from the table to the seat to the hand, and each one that fails returns no keys
// to wait for. The key is looked at only after all of them.
std::string PLAY_CARDS(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t& force,
                std::int16_t /*player_no*/, std::uint8_t seat, char& pending_key) {
  // Both outputs are reset before the first return, so a step that stops early neither asks for
  // another beat at once nor reports a second hand in play.
  force = 0;
  engine.second_hand_in_play = false;
  if (!store::valid_seat(seat)) return {};
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return {};
  // Whichever node sees a turn's time run out ends it, so no seat's node
  // that is busy or gone holds the table.
  if (store::phase_due(table, TURNS, false, screens::TIMESTAMP(), screens::DATESTAMP())) {
    END_OVERDUE_TURN(key);
    // Ending the turn changed the stored table, and the old copy would still show the former seat
    // as holding it.
    store::FINDGAME(key, table, found);
    if (!found) return {};
  }
  std::uint8_t pending = 0;
  CHECKACTION_END(key, TURNS, pending);
  if (!pending || table.FUNC != TURNS || table.ACTIONS[seat] != HAS_TURN) return {};
  // Set by the previous step after a hit, split or stand, so an idle beat does not draw the prompt
  // again.
  const bool prompt = engine.FIRSTPLAY;
  if (prompt) {
    erase_commands();
    show_key_hint();
  }
  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  if (!found) return {};
  if (hand_ends_by_itself(key, player_key, table, seat, player)) return {};

  const std::int16_t bet = table.BETS[seat];
  const TurnChoices choices = turn_choices(player, bet);
  char choice = 0;
  std::string waits_for;
  // Not live means bust. A hit only adds the card, so its bust is found here one beat later: 10,
  // 2, 3 and another ten make 25.
  if (!choices.live) {
    if (player.SPLIT == PLAYING_SECOND) {
      store::DAT5BBB totals;
      store::CHECKVALUE(player.CARDS2, totals);
      show_second_score(totals_text(totals), SCORE_FINISHED);
      // A bust second hand does not cost the caller the turn, as the first hand is still to be
      // played.
      finish_second_hand(player_key, player, HAND_BUST);
    } else {
      finish_first_hand(player_key, player, HAND_BUST);
      end_turn(key, seat);
      erase_commands();
    }
  } else {
    if (prompt) show_prompt(choices);
    // The help and the chat open over the prompt in the play cycle, the
    // turn's time running on beneath them.
    if (one_of(pending_key, table_commands(engine.PCOUNT))) return turn_keys(choices);
    // The prompt takes the key waiting for it, whatever it does with it.
    choice = pending_key;
    pending_key = 0;
    switch (turn_move(choice, choices)) {
      case TurnMove::split:
        // Split aces end the turn with their one card each.
        if (!split_pair(key, player_key, bet, seat, player) || is_ace(player.CARDS[1])) {
          return {};
        }
        // The new second hand may already be 21, a ten with an ace for example, and the next beat
        // settles that.
        force = 1;
        break;
      case TurnMove::double_down:
        // The result is not needed: a double that succeeds has already passed the turn, and one
        // that is refused leaves the seat to a later beat.
        double_down(key, player_key, bet, seat, player);
        return {};
      case TurnMove::hit:
        hit(key, player_key, seat, player);
        // The next beat checks the new total for 21, bust or a full hand before another key
        // counts.
        force = 1;
        break;
      case TurnMove::stand:
        if (player.SPLIT == PLAYING_SECOND) {
          finish_second_hand(player_key, player, HAND_LIVE);
          force = 1;
          // Drawn here because SPLIT has now moved on, and show_hand_in_play below will draw the
          // first hand's score instead.
          if (!rip_mode()) {
            store::DAT5BBB totals;
            store::CHECKVALUE(player.CARDS2, totals);
            screens::SHOWYOURSCORE2A(totals_text(totals), SCORE_FINISHED);
          }
        } else {
          erase_commands();
          end_turn(key, seat);
        }
        break;
      case TurnMove::leave:
        pending_key = choice;  // the play cycle leaves the table
        break;
      case TurnMove::none:
        // The clock is read again, so a turn whose time ran out since the check at the top of the
        // step ends now.
        if (store::phase_due(table, TURNS, false, screens::TIMESTAMP(), screens::DATESTAMP())) {
          end_turn(key, seat);
          erase_commands();
          return {};
        }
        // The keys follow the choices: HSD for 6 and 5, but only HS once a third card is held.
        waits_for = turn_keys(choices);
        break;
    }
  }
  // player holds the record as the move left it, so after a stand on the second hand this shows
  // the first.
  show_hand_in_play(player);
  // After one of these moves the choices may differ, for example no double after a hit, so the
  // next step draws the prompt anew.
  engine.FIRSTPLAY = one_of(choice, "HPS");
  engine.second_hand_in_play = player.SPLIT == PLAYING_SECOND;
  return waits_for;
}

}  // namespace game::engine
