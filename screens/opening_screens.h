#pragma once
// Screens of the visit before the table: title, sign-in, enrolment, the
// sysop's limit question. A routine ending in A is for ANSI callers, in R
// for RIP callers.

#include <cstdint>

namespace screens {

void TITLE_A();
void PAUSE_ANSI();  // "press a key" and waits for it
void SHOWCOPYRIGHT();
void SHOWCONTINUER();
void QUERYREMOTE();  // asks the RIP terminal about itself (sets ICONSOK)

void SHOWJOINQA();  // "join the casino?"
void SHOWJOINQR();
void SHOWGAMBLERWINA();  // the alias entry window (field at column 28, row 10)
void SHOWGAMBLERWINR();  // (field at column 0, row 1)
void SHOWFACER(std::int16_t& faceno);  // lets a RIP caller pick a face

void SHOWLIMITQA();  // "change the table limit?" (sysop only)
void SHOWLIMITSA();  // the limit entry window (field at column 33, row 13)

}  // namespace screens
