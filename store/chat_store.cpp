/*
 * Keeps the last message of each ordered pair of seats, running every read and store as a locked
 * step on state.CHAT. SENDCHAT looks the pair up by key and overwrites its record, or adds one if
 * there is none; FINDCHATLOCK reads it back. A repeated text still changes FLAG1, so the counter
 * is what tells a new message from the old.
 */
#include "store/chat_store.h"

#include "base/entropy.h"
#include "store/game_record.h"
#include "store/keys.h"
#include "store/locked_step.h"

namespace store {
namespace {

std::string cut_line(const std::string& line) { return line.substr(0, CHATLINELENGTH); }

// Leaves out 0, the counter of a blank record.
std::uint8_t first_counter() { return static_cast<std::uint8_t>(1 + base::random_below(254)); }

}  // namespace

void INITCHAT(CHATREC& rec) {
  rec.CODENO = "  ";
  rec.DELETEOK = true;
  rec.FLAG1 = 0;
  rec.FLAG2 = 0;
  rec.LINE1 = std::string(CHATLINELENGTH, ' ');
  rec.LINE2 = rec.LINE1;
}

void FINDCHATLOCK(CHATREC& rec, std::uint8_t table, std::uint8_t sender, std::uint8_t receiver,
                  bool& found) {
  found = false;
  const KEY3 key = chat_key(table, sender, receiver);
  locked_step(state.CHAT, SizeRefresh::before, Flush::if_changed,
              [&](LockedSet& t) { found = t.find_read(key, rec); });
}

void SENDCHAT(std::uint8_t table, std::uint8_t sender, std::uint8_t receiver,
              const std::string& line1, const std::string& line2) {
  const KEY3 key = chat_key(table, sender, receiver);
  locked_step(state.CHAT, SizeRefresh::before_and_after, Flush::if_changed, [&](LockedSet& t) {
    CHATREC rec;
    if (t.find_read(key, rec)) {
      rec.LINE1 = cut_line(line1);
      rec.LINE2 = cut_line(line2);
      // Wraps from 255 to 0, so a reader must test for a different value, not a larger one.
      rec.FLAG1 = static_cast<std::uint8_t>(rec.FLAG1 + 1);
      t.write(rec);
      return;
    }
    INITCHAT(rec);
    rec.FLAG1 = first_counter();
    rec.LINE1 = cut_line(line1);
    rec.LINE2 = cut_line(line2);
    // Set after INITCHAT, which would overwrite the key with blanks.
    rec.CODENO = key;
    t.add(rec);
  });
}

void WRITEFIRSTCHAT() {
  locked_step(state.CHAT, SizeRefresh::before_and_after, Flush::always, [&](LockedSet& t) {
    for (std::uint8_t i = 1; i <= SEATS; ++i) {
      for (std::uint8_t j = 1; j <= SEATS; ++j) {
        // Five seats give 25 pairs; leaving out the five equal ones makes twenty.
        if (i == j) continue;
        CHATREC rec;
        INITCHAT(rec);
        rec.FLAG1 = 1;
        // The text has 22 characters, so the cut drops its final "e".
        rec.LINE1 = cut_line("Initialization Message");
        rec.LINE2 = rec.LINE1;
        rec.CODENO = chat_key(1, i, j);
        t.add(rec);
      }
    }
  });
}

}  // namespace store
