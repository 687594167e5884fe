/*
 * Polls the chat file for messages to one seat and draws the new ones. Newness is judged per
 * sender by comparing the record's FLAG1 with last_seen: INITCHAT stores it without drawing,
 * SCANCHAT draws when it differs and then stores it. INITCHAT has to run first, or messages left
 * earlier could show as new.
 */
#include "game/chat/receiving.h"

#include <string>

#include "game/display_mode.h"
#include "screens/chat_screens.h"
#include "store/chat_record.h"
#include "store/chat_store.h"
#include "store/game_record.h"

namespace game::chat {
namespace {

std::string padded_line(const std::string& line) {
  return (line + std::string(store::CHATLINELENGTH, ' ')).substr(0, store::CHATLINELENGTH);
}

// The lines came from another caller: the screen routines show them as
// printable text only.
void show_message(const store::CHATREC& rec, std::uint8_t sender) {
  const std::string line1 = padded_line(rec.LINE1);
  const std::string line2 = padded_line(rec.LINE2);
  if (rip_mode()) {
    screens::CHATTEXTR(line1, line2, sender);
  } else {
    screens::CHATTEXTA(line1, line2, sender);
  }
}

}  // namespace

void INITCHAT(std::uint8_t table, std::uint8_t seat, LastSeen& last_seen) {
  for (std::uint8_t sender = 1; sender <= store::SEATS; ++sender) {
    if (sender == seat) continue;
    store::CHATREC rec;
    bool found = false;
    store::FINDCHATLOCK(rec, table, sender, seat, found);
    if (found) last_seen[sender] = rec.FLAG1;
  }
}

void SCANCHAT(std::uint8_t table, std::uint8_t seat, LastSeen& last_seen, const SeatFlags& offlist) {
  for (std::uint8_t sender = 1; sender <= store::SEATS; ++sender) {
    // A muted seat is skipped before last_seen changes, so its latest unseen message still shows
    // after unmuting.
    if (sender == seat || offlist[sender] != 0) continue;
    store::CHATREC rec;
    bool found = false;
    store::FINDCHATLOCK(rec, table, sender, seat, found);
    // Tests for a difference, not for a larger value, because the counter wraps from 255 to 0.
    if (!found || rec.FLAG1 == last_seen[sender]) continue;
    last_seen[sender] = rec.FLAG1;
    show_message(rec, sender);
  }
}

}  // namespace game::chat
