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

// The command line: a heading, then each offer at a column of its own, so
// offers drawn one after another never overwrite each other.
constexpr int kFirstOffer = 14;   // hit and stand; or go on and surrender
constexpr int kSecondOffer = 38;  // double; or insurance
constexpr int kThirdOffer = 54;   // split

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

void SHOWCOMMANDSA() { ansi::prompt_line(ansi::kCommandRow, "ANSI_COMMANDS"); }

void SHOWSURRENDERA() { offer(kFirstOffer, "ANSI_SURRENDER"); }

void SHOWINSURANCEA() { offer(kSecondOffer, "ANSI_INSURANCE"); }

void SHOWHIT_STANDA() { offer(kFirstOffer, "ANSI_HIT_STAND"); }

void SHOWDOUBLEA() { offer(kSecondOffer, "ANSI_DOUBLE"); }

void SHOWSPLITA() { offer(kThirdOffer, "ANSI_SPLIT"); }

void ERASE_COMMANDA() { ansi::blank(1, ansi::kCommandRow, ansi::kColumns, ansi::kPanel); }

}  // namespace screens
