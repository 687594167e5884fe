#include "screens/round_screens.h"

#include "door/door_driver.h"
#include "screens/ansi/ansi_draw.h"
#include "screens/ansi/ansi_layout.h"
#include "screens/table_screens.h"
#include "screens/text_service.h"

namespace screens {
namespace {

constexpr int kInfoColour = 15;
constexpr int kOfferColour = 15;

// The command line: the question's own heading with its first offers,
// then each further offer at a column of its own, so offers drawn one after
// another never overwrite each other. The offers before the turn and the
// turn itself never share a heading: S surrenders at one and stands at the
// other.
constexpr int kDoubleOffer = 38;
constexpr int kSplitOffer = 54;
constexpr int kInsuranceOffer = 43;  // after "Before your turn:  G go on  S surrender"

void offer(int column, const std::string& section) {
  ansi::section_at(column, ansi::kCommandRow, kOfferColour, ansi::kPanel, section);
}

}  // namespace

void SHOWPLACEBETSA(const std::string& maximum, const std::string& minimum) {
  ansi::prompt_line(ansi::kPromptRow, "ANSI_PLACE_BETS", {{"max", maximum}, {"min", minimum}});
}

void SHOWBETREFUSEDA(BetRefused why, const std::string& amount, const std::string& bound) {
  const char* section = why == BetRefused::above_bank    ? "ANSI_ABOVE_BANK"
                        : why == BetRefused::above_limit ? "ANSI_ABOVE_LIMIT"
                                                         : "ANSI_BELOW_LEAST";
  ansi::prompt_line(ansi::kCommandRow, section, {{"amount", amount}, {"bound", bound}});
}

void SHOWDEALINGA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_DEALING"); }

void SHOWNOBETA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_NO_BET"); }

void SHOWBETCLOSEDA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_BET_CLOSED"); }

void SHOWGOODBYEA(std::int32_t bank, int place, bool left_a_bet) {
  ansi::prompt_line(ansi::kPromptRow, place > 0 ? "ANSI_GOODBYE_PLACED" : "ANSI_GOODBYE",
                    {{"bank", STRINGMONEY(bank)}, {"place", std::to_string(place)}});
  if (left_a_bet) {
    ansi::prompt_line(ansi::kCommandRow, "ANSI_BET_LEFT");
  } else {
    ansi::blank(1, ansi::kCommandRow, ansi::kColumns, ansi::kPanel);
  }
  ERASEEXITA();
}

void SHOWBLACKJACKA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_BLACKJACK"); }

void SHOWDEALINGNOTA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_DEALT"); }

void SHOWWAITINGBETSA(const std::vector<SeatWaitedFor>& seats) {
  // What the line's own words and the prompt's margin leave of the row.
  constexpr std::size_t kRoomForSeats = 40;
  std::string who = seats_waited_for(seats, true);
  if (who.size() > kRoomForSeats) who = seats_waited_for(seats, false);
  ansi::prompt_line(ansi::kPromptRow, "ANSI_WAITING_BETS", {{"seats", who}});
}

void SHOWSITOUTA() { ansi::prompt_line(ansi::kPromptRow, "ANSI_SIT_OUT"); }

void SHOWROUNDENDA(RoundEnd end, int dealer_total) {
  const char* section = end == RoundEnd::dealer_has         ? "ANSI_ROUND_DEALER_HAS"
                        : end == RoundEnd::dealer_busts     ? "ANSI_ROUND_DEALER_BUSTS"
                        : end == RoundEnd::dealer_blackjack ? "ANSI_ROUND_DEALER_BLACKJACK"
                        : end == RoundEnd::every_hand_bust  ? "ANSI_ROUND_ALL_BUST"
                                                            : "ANSI_ROUND_NO_HAND";
  ansi::prompt_line(ansi::kPromptRow, section, {{"total", std::to_string(dealer_total)}});
}

void SHOWOUTCOMEA(bool won, std::int32_t paid) {
  if (paid == 0) {
    ansi::prompt_line(ansi::kPromptRow, "ANSI_LOST");
    return;
  }
  ansi::prompt_line(ansi::kPromptRow, won ? "ANSI_WON" : "ANSI_PAID", {{"paid", STRINGMONEY(paid)}});
}

void SHOWBETA(std::int32_t bet) {
  ansi::put_field(ansi::kBetColumn, ansi::kInfoRow, ansi::kBetWidth, kInfoColour, ansi::kBar,
                  STRINGMONEY(bet));
}

void SHOWBETENTRYA() {
  ansi::put_field(ansi::kBetColumn, ansi::kInfoRow, ansi::kBetWidth, kInfoColour, ansi::kBar, "");
  door::SGOTO_XY(ansi::kBetColumn, ansi::kInfoRow);
}

void SHOWCOMMANDSA() { ERASE_COMMANDA(); }

// The line above the offers says what they are before the caller's turn.
void SHOWSURRENDERA() {
  ansi::prompt_line(ansi::kPromptRow, "ANSI_OFFERS_TITLE");
  ansi::prompt_line(ansi::kCommandRow, "ANSI_SURRENDER");
}

void SHOWINSURANCEA() {
  ansi::prompt_line(ansi::kPromptRow, "ANSI_INSURANCE_TITLE");
  offer(kInsuranceOffer, "ANSI_INSURANCE");
}

void SHOWSURRENDEREDA(std::int32_t back, std::int32_t lost) {
  ansi::prompt_line(ansi::kPromptRow, "ANSI_SURRENDERED",
                    {{"back", STRINGMONEY(back)}, {"lost", STRINGMONEY(lost)}});
}

void SHOWHIT_STANDA() { ansi::prompt_line(ansi::kCommandRow, "ANSI_HIT_STAND"); }

void SHOWDOUBLEA() { offer(kDoubleOffer, "ANSI_DOUBLE"); }

void SHOWSPLITA() { offer(kSplitOffer, "ANSI_SPLIT"); }

void ERASE_COMMANDA() { ansi::blank(1, ansi::kCommandRow, ansi::kColumns, ansi::kPanel); }

}  // namespace screens
