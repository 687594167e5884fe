#pragma once
// Where WRITETIMELEFT (table_screens.h) shows the seconds left in the
// table's current phase. ANSI: the right end of the title bar
// (screens/ansi/ansi_layout.h). RIP: a text box of its own in the top-right
// corner of the graphics screen, drawn with RIP commands so it never
// disturbs the text window; the RIP table picture leaves that box to it.
// Both modes show section TIME_LEFT of TOLVANE.OVR, "{seconds}" filled in.

#include "screens/rip_text_line.h"

namespace screens {

inline constexpr RipBox kRipTimeLeftBox{520, 3, 14};

}  // namespace screens
