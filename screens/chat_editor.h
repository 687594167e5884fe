#pragma once
// Where the chat line editor (INPUTCHATR, chat_screens.h) shows the two
// lines being typed.
//
// ANSI: the typing area of the table screen (screens/ansi/ansi_layout.h).
// RIP: two text boxes drawn with RIP commands at the pixels below; the chat
// window that CHATWINDOWR opens frames them and draws nothing inside.
//
// The editor's state between calls, as the play cycle keeps it:
//   counter A  the line being typed, 1 or 2; 0 = a new message (the editor
//              then starts on line 1 and draws both lines)
//   counter B  the characters typed into that line so far, 0..21; the next
//              character goes there
//   work area  the start of an escape sequence the terminal is sending
//              (cursor and function keys), so that its tail, arriving
//              after a return at the deadline, is not typed as text;
//              empty otherwise
// Typing: printable characters (see caller_text.h) fill the line up to 21
// and the rest is dropped; backspace (BS or DEL) takes back the last
// character of the line; Enter moves from line 1 to line 2 and on line 2
// finishes the message (typing becomes false). Other control bytes are
// ignored.

#include "screens/rip_text_line.h"

namespace screens {

inline constexpr int kChatLineLength = 21;

inline constexpr RipBox kRipChatLine1{352, 306, kChatLineLength};
inline constexpr RipBox kRipChatLine2{352, 320, kChatLineLength};

}  // namespace screens
