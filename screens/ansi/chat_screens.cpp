/*
 * Shows table chat in three console rows split at the typing column: received messages to its
 * left, the caller's own entry area from there on. Each side blanks its own columns, so a message
 * that arrives does not wipe what stands in the entry area. The questions about seats go to the
 * command row instead.
 */
#include "screens/chat_screens.h"

#include <string>

#include "screens/ansi/ansi_draw.h"
#include "screens/ansi/ansi_layout.h"
#include "door/caller_text.h"

namespace screens {
namespace {

constexpr int kChatTextColour = 15;
constexpr int kFieldColour = 1;
constexpr int kMarkColour = 11;

// "2 4" for the seats one may choose; with the mute list "2:on 4:MUTED".
std::string seat_list(const SeatFlags& choices, const SeatFlags* offlist) {
  std::string list;
  for (int seat = 1; seat <= 5; ++seat) {
    // Flags are indexed by seat number, so entry 0 is not read, and only the value 1 counts as
    // set. With no seat set the list is empty.
    if (choices[seat] != 1) continue;
    if (!list.empty()) list += "  ";
    list += static_cast<char>('0' + seat);
    if (offlist != nullptr) list += (*offlist)[seat] == 1 ? ":MUTED" : ":on";
  }
  return list;
}

void clear_typing_area() {
  for (int row = ansi::kChatTopRow; row < ansi::kChatTopRow + 3; ++row) {
    ansi::blank(ansi::kChatTypingColumn, row, ansi::kChatTypingWidth, ansi::kPanel);
  }
}

}  // namespace

void CHATTEXTA(const std::string& line1, const std::string& line2, std::uint8_t sender) {
  const int left = 1;
  // Counted from column 1, this width ends just before the typing column.
  const int width = ansi::kChatTypingColumn - 1;
  for (int row = ansi::kChatTopRow; row < ansi::kChatTopRow + 3; ++row) ansi::blank(left, row, width, ansi::kPanel);
  ansi::section_at(ansi::kChatReceivedColumn, ansi::kChatTopRow, kMarkColour, ansi::kPanel, "ANSI_CHAT_FROM",
                   {{"seat", std::to_string(sender)}});
  const int column = ansi::kChatReceivedColumn + ansi::kChatTextOffset;
  // The text comes from another caller, so it is made printable before it is sent; an escape byte
  // shows as a question mark.
  ansi::put(column, ansi::kChatTopRow + 1, kChatTextColour, ansi::kPanel, door::printable_field(line1, ansi::kChatLineWidth));
  ansi::put(column, ansi::kChatTopRow + 2, kChatTextColour, ansi::kPanel, door::printable_field(line2, ansi::kChatLineWidth));
}

void SENDCHOICESA(const SeatFlags& choices) {
  ansi::prompt_line(ansi::kCommandRow, "ANSI_CHAT_SEND_TO", {{"seats", seat_list(choices, nullptr)}});
}

void SENDOFFCHOICESA(const SeatFlags& choices, const SeatFlags& offlist) {
  ansi::prompt_line(ansi::kCommandRow, "ANSI_CHAT_MUTE", {{"seats", seat_list(choices, &offlist)}});
}

void CHATHELPA() {
  clear_typing_area();
  ansi::section_at(ansi::kChatTypingColumn, ansi::kChatTopRow, kMarkColour, ansi::kPanel, "ANSI_CHAT_HELP");
  for (int line = 1; line <= 2; ++line) {
    const int row = ansi::kChatTopRow + line;
    ansi::put(ansi::kChatTypingColumn, row, kMarkColour, ansi::kPanel, std::to_string(line) + ">");
    // The field starts at the same offset as received text, which leaves room for the "1>" mark
    // before it.
    ansi::blank(ansi::kChatTypingColumn + ansi::kChatTextOffset, row, ansi::kChatLineWidth, kFieldColour);
  }
}

void ERASECHATA() { clear_typing_area(); }

}  // namespace screens
