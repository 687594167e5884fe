#pragma once
// Prompts of a round: betting, dealing, insurance and surrender, the turn.

#include <cstdint>
#include <string>
#include <vector>

namespace screens {

void SHOWPLACEBETSA(const std::string& maximum, const std::string& minimum);
void SHOWPLACEBETSR(const std::string& maximum, const std::string& minimum);
void SHOWDEALINGA();  // waiting for the deal
void SHOWDEALINGR();
void SHOWNOBETA();  // waiting for the deal, sitting this round out
void SHOWNOBETR();
// The same after the betting closed with the caller's entry still open.
void SHOWBETCLOSEDA();
void SHOWBETCLOSEDR();
void SHOWDEALINGNOTA();
void SHOWDEALINGNOTR();
// The caller's bet is in and the table waits for these seats, still
// betting, to bet (at least one).
struct SeatWaitedFor {
  std::uint8_t seat;
  std::string alias;
};
void SHOWWAITINGBETSA(const std::vector<SeatWaitedFor>& seats);
void SHOWWAITINGBETSR(const std::vector<SeatWaitedFor>& seats);
// The caller has no hand in the round just dealt.
void SHOWSITOUTA();
void SHOWSITOUTR();
// The round is over for a caller without a hand in its settlement: how it
// ended, with the dealer's best total where the dealer played.
enum class RoundEnd { dealer_has, dealer_busts, dealer_blackjack, every_hand_bust, no_hand_left };
void SHOWROUNDENDA(RoundEnd end, int dealer_total);
void SHOWROUNDENDR(RoundEnd end, int dealer_total);
// The round's result for the caller: `paid` came back to the bank, beyond
// the stake when `won`; nothing came back when `paid` is 0.
void SHOWOUTCOMEA(bool won, std::int32_t paid);
void SHOWOUTCOMER(bool won, std::int32_t paid);
// The caller leaves the casino: the bank taken home, the place (1..10)
// among the ten best banks, 0 for none, and whether a bet at stake was
// left to the house. The key legend goes: no key works any more.
void SHOWGOODBYEA(std::int32_t bank, int place, bool left_a_bet);
void SHOWGOODBYER(std::int32_t bank, int place, bool left_a_bet);
// The caller's own blackjack, as soon as it is found.
void SHOWBLACKJACKA();
void SHOWBLACKJACKR();
// `bet` is what the caller has at stake (twice the bet after a double or a
// split).
void SHOWBETA(std::int32_t bet);
void SHOWBETR(std::int32_t bet);
// Why the bet entry refused an amount (`amount`): above `bound`, the most
// the caller's bank allows or the table's limit, or below `bound`, the
// least bet.
enum class BetRefused { above_bank, above_limit, below_least };
void SHOWBETREFUSEDA(BetRefused why, const std::string& amount, const std::string& bound);
void SHOWBETREFUSEDR(BetRefused why, const std::string& amount, const std::string& bound);
// ANSI: the bet entry echoes in the Bet field, emptied for it.
void SHOWBETENTRYA();

// A new command line; each question then draws its own heading.
void SHOWCOMMANDSA();
// The offers before the caller's turn: surrender, and insurance against the
// dealer's ace. They say what they are, so that nobody takes them for the
// turn's own prompt.
void SHOWSURRENDERA();
void SHOWSURRENDERR();
void SHOWINSURANCEA();
void SHOWINSURANCER();
// The caller surrendered: `back` came back to the bank, `lost` is the house's.
void SHOWSURRENDEREDA(std::int32_t back, std::int32_t lost);
void SHOWSURRENDEREDR(std::int32_t back, std::int32_t lost);
void SHOWHIT_STANDA();
void SHOWHIT_STANDR();
void SHOWDOUBLEA();
void SHOWDOUBLER();
void SHOWSPLITA();
void SHOWSPLITR();
void ERASE_COMMANDA();
void ERASE_BUTTONS();

}  // namespace screens
