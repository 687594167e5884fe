#include "game/engine/insurance_step.h"

#include "door/door_driver.h"
#include "game/display_mode.h"
#include "game/engine/caller_keys.h"
#include "game/engine/engine_state.h"
#include "game/engine/hands.h"
#include "game/engine/insurance_moves.h"
#include "game/engine/insurance_terms.h"
#include "game/engine/own_player.h"
#include "game/engine/phase_end.h"
#include "game/engine/phases.h"
#include "game/engine/prompt_keys.h"
#include "game/engine/round_view.h"
#include "game/engine/settlement.h"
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

void show_prompt(const std::string& text, bool insurance) {
  engine.offers_drawn = true;
  if (rip_mode()) {
    screens::SHOWSURRENDERR();
    if (insurance) screens::SHOWINSURANCER();
    screens::SHOWYOURSCORER(text);
  } else {
    screens::SHOWYOURSCOREA(text, SCORE_FINISHED);
    screens::SHOWCOMMANDSA();
    screens::SHOWSURRENDERA();
    if (insurance) screens::SHOWINSURANCEA();
  }
}

// The offers' prompt and the line that says what they are go; the deal's
// line comes back.
void show_answered() {
  engine.offers_drawn = false;
  if (rip_mode()) {
    screens::ERASE_BUTTONS();
    door::SWRITELN("!|1K");  // the RIP text window cleared of the prompt
    screens::SHOWHELPR();
    screens::SHOWEXITR();
    if (engine.PCOUNT > 1) screens::CHATBUTTONSR();
    screens::SHOWDEALINGNOTR();
  } else {
    screens::ERASE_COMMANDA();
    screens::SHOWDEALINGNOTA();
    show_key_hint();
  }
}

// The seat is out of the round: what came back and what was lost, and
// nothing at stake any more.
void show_surrendered(std::int16_t bet) {
  const std::int32_t back = surrender_refund(bet);
  if (rip_mode()) {
    screens::SHOWSURRENDEREDR(back, bet - back);
  } else {
    screens::SHOWSURRENDEREDA(back, bet - back);
  }
  show_bet(0);
}

// A two-card 21 skips the offers: it is settled as a blackjack.
void pass_blackjack(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t seat,
                    store::PLAYERREC& player) {
  change_own_player(player_key, player, [](store::PLAYERREC& rec) {
    store::CHECKVALUE(rec.CARDS, rec.TOTALS);
    rec.STATUS = HAND_TWO_CARD_21;
    return true;
  });
  NEXTPLAYER(key, seat, INSURANCE_SURRENDER, SEAT_PART);
  show_score("BJ!", SCORE_FINISHED);
  if (rip_mode()) screens::ERASE_BUTTONS();
  show_blackjack();
}

}  // namespace

void close_offers() {
  if (engine.offers_drawn) show_answered();
}

std::string INS_SURRENDER(const store::KEY1& key, const store::KEY2& player_key, std::uint8_t& force,
                   std::int16_t /*player_no*/, std::uint8_t seat, std::int32_t& bank,
                   char& pending_key) {
  force = 0;
  if (!store::valid_seat(seat)) return {};
  store::GAMEREC table;
  bool found = false;
  store::FINDGAME(key, table, found);
  if (!found) return {};
  // Whichever node sees the phase's time run out ends it, so no seat's node
  // that is busy or gone holds the table.
  if (store::phase_due(table, INSURANCE_SURRENDER, false, screens::TIMESTAMP(),
                       screens::DATESTAMP())) {
    store::IMPULSEUPDATE(key, INSURANCE_SURRENDER, false, screens::TIMESTAMP(),
                         screens::DATESTAMP());
  }
  std::uint8_t pending = 0;
  CHECKACTION_END(key, INSURANCE_SURRENDER, pending);
  if (!pending || table.ACTIONS[seat] != MUST_ACT || table.BETS[seat] == 0) return {};

  const std::int16_t bet = table.BETS[seat];
  const bool offered = insurance_offered(table.CARDS[2], bet);
  store::PLAYERREC player;
  store::FINDPLAYER(player_key, player, found);
  store::CHECKVALUE(player.CARDS, player.TOTALS);
  if (player.TOTALS[1] == 21) {
    pass_blackjack(key, player_key, seat, player);
    return {};
  }
  std::string text;
  STRING_TOTALS(player.TOTALS, text);
  const bool insurance = offered && insurance_affordable(bet, player.MONEY);
  if (engine.FIRSTIN) {
    show_prompt(text, insurance);
    engine.FIRSTIN = false;
  }

  // The help and the chat open over the prompt in the play cycle, the
  // offers' time running on beneath them.
  if (one_of(pending_key, table_commands(engine.PCOUNT))) return offer_keys(insurance);
  // The offers take the key waiting for them, whatever they do with it.
  const char typed = pending_key;
  pending_key = 0;
  bool answered = true;
  bool surrendered = false;
  switch (offer_answer(typed, insurance)) {
    case OfferAnswer::leave:
      pending_key = typed;  // the play cycle leaves the table
      break;
    case OfferAnswer::go_on:
      NEXTPLAYER(key, seat, INSURANCE_SURRENDER, SEAT_PART);
      break;
    case OfferAnswer::insure:
      answered = insure(key, player_key, table, seat, player);
      break;
    case OfferAnswer::surrender:
      surrendered = surrender(key, player_key, table, seat, player);
      break;
    case OfferAnswer::none:
      answered = store::phase_due(table, INSURANCE_SURRENDER, false, screens::TIMESTAMP(),
                                  screens::DATESTAMP());
      if (answered) NEXTPLAYER(key, seat, INSURANCE_SURRENDER, SEAT_PART);  // as if "G"
      break;
  }

  if (found) {
    bank = player.MONEY;
    show_bank(bank);
  }
  if (answered) show_answered();
  if (surrendered) show_surrendered(bet);
  CHECKACTION_END(key, INSURANCE_SURRENDER, pending);
  return answered ? std::string() : offer_keys(insurance);
}

}  // namespace game::engine
