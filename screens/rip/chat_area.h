#pragma once
// Where the chat editor types on the RIP table: two lines of 21 characters
// in a text window inside the chat area. The editor sends this line before
// it writes, because the game resets the text window after every pass of the
// editor; row 1 and row 2 of the window are the two lines.

#include <string>

namespace screens::rip {

std::string chat_typing_window_line();

}  // namespace screens::rip
