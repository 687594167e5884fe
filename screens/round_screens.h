#pragma once
// Prompts of a round: betting, dealing, insurance and surrender, the turn.

#include <cstdint>
#include <string>

namespace screens {

void SHOWPLACEBETSA(const std::string& maximum, const std::string& minimum);
void SHOWPLACEBETSR(const std::string& maximum, const std::string& minimum);
void SHOWDEALINGA();  // waiting for the deal
void SHOWDEALINGR();
void SHOWDEALINGNOTA();
void SHOWDEALINGNOTR();
// The round's result for the caller: `paid` came back to the bank, beyond
// the stake when `won`; nothing came back when `paid` is 0.
void SHOWOUTCOMEA(bool won, std::int32_t paid);
void SHOWBETA(std::int16_t bet);
void SHOWBETR(std::int16_t bet);

void SHOWCOMMANDSA();
void SHOWSURRENDERA();
void SHOWSURRENDERR();
void SHOWINSURANCEA();
void SHOWINSURANCER();
void SHOWHIT_STANDA();
void SHOWHIT_STANDR();
void SHOWDOUBLEA();
void SHOWDOUBLER();
void SHOWSPLITA();
void SHOWSPLITR();
void ERASE_COMMANDA();
void ERASE_BUTTONS();

}  // namespace screens
