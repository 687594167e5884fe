#pragma once
// Where everything sits on the RIP table picture (640 x 350).
//
//   y   0..251  the felt: dealer (place 6) top centre, seats 3 and 4 top
//               left and right, seats 2 and 5 below them, the caller's hand
//               (place 1) bottom centre with the second hand (place 7) to its
//               right, the bank bottom left. Between the upper seats: the
//               message strip under the dealer and the chat area.
//   y 252..349  the black control panel: command buttons, help and exit,
//               chat buttons and the seat choice line, the bet entry and the
//               time left.
//
// A place is a label row (seat and alias; the dealer's shows the score), a
// face picture of at most 40 x 40 beside the cards (seat places only), up to
// ten overlapping cards of 30 x 42 every 15 pixels, and an info row (bet left,
// score right) under the cards.
//
// Two regions are fixed by lines the engine sends itself: the message strip
// is exactly the region it saves to the clipboard around the shuffle notice,
// and the resting text window (cells 1..2 of row 22, 8 x 14 cells) is where
// stray text goes, so nothing is drawn there.

#include <cstdint>

#include "screens/rip/geometry.h"

namespace screens::rip {

inline constexpr int kCardWidth = 30;
inline constexpr int kCardHeight = 42;
inline constexpr int kCardStep = 15;
inline constexpr int kSlots = 10;
inline constexpr int kFaceSize = 40;

struct PlaceGeometry {
  Rect box;         // everything of the place
  Rect label;       // seat and alias (dealer: name and score)
  Rect face;        // face picture; empty width for places without one
  Rect bet;         // left half of the info row
  Rect score;       // right half of the info row (dealer: right of the label)
  Point first_card; // top left of slot 1
  bool has_face = false;
};

// Places 1..7 (screen_places.h). REQUIRES: 1 <= place <= 7.
PlaceGeometry place_geometry(std::uint8_t place);

// Slot 1..10 of a place. REQUIRES: valid place and slot.
Rect card_rect(std::uint8_t place, std::uint8_t slot);

// The text cells of the resting text window (8 x 14 cells).
struct TextCells {
  int col0, row0, col1, row1;
  constexpr Rect pixels() const { return {col0 * 8, row0 * 14, col1 * 8 + 7, row1 * 14 + 13}; }
};

namespace layout {

inline constexpr Rect kFelt{0, 0, 639, 251};
inline constexpr Rect kPanel{0, 252, 639, 349};
inline constexpr Rect kMessageStrip{229, 64, 420, 90};
inline constexpr Rect kChatReceived{232, 96, 407, 131};
inline constexpr Rect kChatTyping{232, 136, 407, 171};
inline constexpr Rect kDialog{232, 96, 407, 171};
inline constexpr Rect kBank{4, 180, 203, 246};
inline constexpr Rect kCommandRow{40, 262, 479, 283};
inline constexpr Rect kHelpButton{500, 262, 565, 283};
inline constexpr Rect kExitButton{572, 262, 635, 283};
inline constexpr Rect kChoiceRow{40, 290, 479, 311};
inline constexpr Rect kChatButton{500, 290, 565, 311};
inline constexpr Rect kMuteButton{572, 290, 635, 311};
inline constexpr Rect kEntryRow{40, 318, 479, 343};
inline constexpr Rect kTimeLeft{500, 318, 635, 343};

inline constexpr TextCells kRestingWindow{1, 22, 2, 22};    // as the engine sets it
inline constexpr TextCells kChatTypingWindow{30, 10, 50, 11};  // two lines of 21
inline constexpr TextCells kBetEntryWindow{38, 23, 44, 23};
inline constexpr TextCells kAliasEntryWindow{24, 13, 55, 13};

// Button n (0..3) of the command row.
Rect command_button(int n);
// Seat button of seat 1..5 on the choice line.
Rect seat_button(int seat);

}  // namespace layout
}  // namespace screens::rip
