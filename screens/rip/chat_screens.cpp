// The chat on the RIP table: received messages, the typing area, the seat
// choice line and the chat buttons.

#include "screens/chat_screens.h"

#include "screens/rip/controls.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/table_screens.h"

namespace screens {

using namespace rip;

namespace {

// Gives one character, so it holds for seats 0 to 9 at most; the callers here keep to 1..5.
std::string seat_digit(int seat) { return std::string(1, static_cast<char>('0' + seat)); }

// Draws the row shared by the chat and mute questions. Both flag sets are indexed by seat number,
// so entry 0 is not read, and only the value 1 counts as set. A null `muted` means that no seat is
// marked as off.
void show_seat_choices(std::string_view title, const SeatFlags& choices, const SeatFlags* muted) {
  Scene scene;
  // The row may still hold buttons from an earlier question. Their fields must go first, or a seat
  // no longer offered would still send its digit.
  drop_fields(scene, FieldGroup::Choices);
  const Rect row = layout::kChoiceRow;
  scene.solid(kBlack).bar(row);
  write_at(scene, {row.x0, row.y0 + 7}, layout::seat_button(1).x0 - 4, title, kYellow);
  for (int seat = 1; seat <= 5; ++seat) {
    if (choices[static_cast<std::size_t>(seat)] != 1) continue;
    const bool off = muted != nullptr && (*muted)[static_cast<std::size_t>(seat)] == 1;
    const std::string digit = seat_digit(seat);
    // Only the label and the face colour show the mute: seat 3 reads "3 off" on light red, yet its
    // key stays "3".
    add_button(scene, FieldGroup::Choices, layout::seat_button(seat), off ? digit + " off" : digit,
               digit, off ? kLightRed : kLightGrey);
  }
  scene.end_of_scene().send();
}

}  // namespace

void CHATTEXTR(const std::string& line1, const std::string& line2, std::uint8_t sender) {
  Scene scene;
  const Rect box = layout::kChatReceived;
  scene.panel(box, kBlack, kLightCyan);
  // A sender outside 1..5 has no seat to name and gets the neutral heading.
  const std::string from =
      sender >= 1 && sender <= 5 ? "From seat " + seat_digit(sender) + ":" : "Message:";
  write_at(scene, {box.x0 + 4, box.y0 + 3}, box.x1 - 4, from, kLightCyan);
  write_at(scene, {box.x0 + 4, box.y0 + 14}, box.x1 - 4, line1, kWhite);
  write_at(scene, {box.x0 + 4, box.y0 + 24}, box.x1 - 4, line2, kWhite);
  scene.send();
}

void SENDBUTTONSR(const SeatFlags& choices) { show_seat_choices("Chat to:", choices, nullptr); }

void SENDOFFBUTTONSR(const SeatFlags& choices, const SeatFlags& offlist) {
  show_seat_choices("Mute:", choices, &offlist);
}

void CHATWINDOWR() {
  Scene scene;
  const TextCells cells = layout::kChatTypingWindow;
  scene.panel(layout::kChatTyping, kBlack, kYellow);
  // Moves the terminal's text window into the box just drawn and empties it; CHATWINDOWOFFR later
  // moves it back to its resting place.
  scene.text_window(cells.col0, cells.row0, cells.col1, cells.row1).erase_text_window();
  scene.send();
}

void CHATWINDOWOFFR() {
  Scene scene;
  const TextCells rest = layout::kRestingWindow;
  scene.text_window(rest.col0, rest.row0, rest.col1, rest.row1);
  scene.solid(kFeltColour).bar(layout::kChatTyping);
  scene.send();
}

void CLEARCHATSELECTR() {
  Scene scene;
  scene.solid(kBlack).bar(layout::kChoiceRow);
  // Painting the row black removes the pixels but not the mouse fields, so these are dropped
  // separately.
  drop_fields(scene, FieldGroup::Choices);
  scene.send();
}

void CHATBUTTONSR() {
  Scene scene;
  // Without this, a repeated call would record and send the same two fields again.
  drop_fields(scene, FieldGroup::Chat);
  add_button(scene, FieldGroup::Chat, layout::kChatButton, "Chat", "C");
  add_button(scene, FieldGroup::Chat, layout::kMuteButton, "O Mute", "O");
  scene.end_of_scene().send();
}

}  // namespace screens
