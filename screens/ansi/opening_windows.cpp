#include "screens/opening_screens.h"

#include "screens/ansi/ansi_draw.h"

namespace screens {

// Each window is a picture of its own in TOLVANE.OVR; the pictures leave
// the entry fields blank (alias: from column 28 of row 10; limit: from
// column 33 of row 13) and end with the cursor where the answer goes.

void SHOWJOINQA() { ansi::picture("ANSI_JOIN_CASINO"); }

void SHOWGAMBLERWINA() { ansi::picture("ANSI_ALIAS_WINDOW"); }

void SHOWLIMITQA() { ansi::picture("ANSI_LIMIT_QUESTION"); }

void SHOWLIMITSA() { ansi::picture("ANSI_LIMIT_WINDOW"); }

}  // namespace screens
