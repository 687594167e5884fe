#pragma once
// Where everything sits on the 80x25 ANSI table screen (columns and rows
// 1-based, as SGOTO_XY counts them). The table picture (section ANSI_TABLE
// of TOLVANE.OVR) is drawn to match these places.
//
//  row  1      title bar; time left at the right
//  rows 2-5    dealer (place 6): label row, then the cards
//  row  6      the table's rules
//  rows 7-10   place 3 (left) and place 4 (right)
//  rows 11-14  place 2 (left) and place 5 (right)
//  rows 15-18  place 1, the caller's hand, in the middle; place 7, its
//              second hand after a split (played first), right beside it
//              on the left: its cards end one column before the first
//              hand's and it grows to the left, the newest card nearest the
//              first hand, so the two read as one seat's whatever their size
//  row  19     bank and bet
//  row  20     prompts (bets, dealing, shuffle, join, sorry, leave)
//  row  21     commands, and the chat's seat choices
//  rows 22-24  chat: received message left, typing area right
//  row  25     the key hint
//
// A terminal of 24 rows has no row 25: there the key hint, in a short form,
// takes the right end of the bank and bet row, and nothing is drawn below
// row 24 (full screens such as the help pages fit their text to 24 rows).
//
// A hand is a label row (seat label at the left, score at the right) above
// a row of card boxes. Each card box is 4 columns wide and 3 rows high; the
// cards of a hand step 3 columns apart, so neighbours share a border and
// ten cards take 31 columns.

#include <cstdint>
#include <optional>

namespace screens::ansi {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kShortRows = 24;

// The rows the screens use on the caller's terminal: kRows, or kShortRows
// when it has fewer (door::kit.rows).
int screen_rows();

inline constexpr int kCardWidth = 4;
inline constexpr int kCardHeight = 3;
inline constexpr int kCardStep = 3;
inline constexpr int kSlots = 10;
inline constexpr int kHandWidth = (kSlots - 1) * kCardStep + kCardWidth;  // 31
inline constexpr int kLabelWidth = 24;
inline constexpr int kScoreWidth = 6;
inline constexpr int kScoreOffset = kHandWidth - kScoreWidth;  // from the hand's column

struct HandArea {
  int column;        // left column of slot 1 in a hand of ten cards
  int row;           // top row of the cards; the label row is the one above
  int label_column;  // where the label starts; the turn mark stands before it
  int label_width;
};

// The area of a place 1..7; none for any other number.
std::optional<HandArea> hand_area(std::uint8_t place);

// The left column of `slot` in a hand of `cards` cards at `area` of
// `place`: the second hand keeps its right end where ten cards end.
int card_column(std::uint8_t place, const HandArea& area, int slot, int cards);

inline constexpr int kTitleRow = 1;
inline constexpr int kTimeColumn = 62;
inline constexpr int kTimeWidth = kColumns - kTimeColumn + 1;

inline constexpr int kInfoRow = 19;
inline constexpr int kBankColumn = 9;
inline constexpr int kBankWidth = 15;
inline constexpr int kBetColumn = 31;
inline constexpr int kBetWidth = 8;

inline constexpr int kPromptRow = 20;
inline constexpr int kCommandRow = 21;

inline constexpr int kChatTopRow = 22;
inline constexpr int kChatReceivedColumn = 2;  // received message: left half
inline constexpr int kChatReceivedWidth = 38;
inline constexpr int kChatTypingColumn = 42;   // typing area: right half
inline constexpr int kChatTypingWidth = kColumns - kChatTypingColumn + 1;
inline constexpr int kChatLineWidth = 21;
inline constexpr int kChatTextOffset = 3;     // line text after a "1>" mark

// Where the key hint stands: its own row, or on 24 rows the info row's end.
struct HintPlace {
  int column;
  int row;
  int width;       // the cells it may take (and an erase clears)
  bool short_form;
};
HintPlace hint_place();

// Colours of the picture (PC numbers, as SET_COLOR takes them).
inline constexpr int kFelt = 2;      // green table
inline constexpr int kPanel = 0;     // black console rows under the table
inline constexpr int kBar = 1;       // blue title and info bars
inline constexpr int kCardFace = 7;  // light grey card

}  // namespace screens::ansi
