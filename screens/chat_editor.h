#pragma once
// Where the chat line editor (INPUTCHATR, chat_screens.h) shows the two
// lines being typed.
//
// ANSI: the typing area of the table screen (screens/ansi/ansi_layout.h).
// RIP: the two rows of the chat typing window of the RIP table
// (screens/rip/table_layout.h), which CHATWINDOWR frames and clears. The
// editor paints them with RIP text commands rather than typing into the
// text window: every byte it sends is then part of a whole command line,
// so the engine's own RIP lines after a pass still start in column 0, and
// a caller's '!' or '|' can never start a command.
//
// The editor's state between calls, as the play cycle keeps it:
//   counter A  the line being typed, 1 or 2; 0 = a new message (the editor
//              then starts on line 1 and draws both lines)
//   counter B  the characters typed into that line so far, 0..21; the next
//              character goes there
// Typing: printable characters (see door/caller_text.h) fill the line up to 21
// and the rest is dropped; Backspace takes back the last character of the
// line; Enter moves from line 1 to line 2 and on line 2 finishes the
// message (typing becomes false). Other keys (control bytes, cursor and
// function keys, which the door kit reads whole) are ignored.

namespace screens {

inline constexpr int kChatLineLength = 21;

}  // namespace screens
