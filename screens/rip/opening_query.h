#pragma once
// What QUERYREMOTE asks a RIP terminal, and how its answer is read.
//
// Face pictures are RIP icon files that the caller's terminal keeps in its
// icon directory, one per face (face_icon.h). A terminal can show faces
// only when it holds them, so the game asks it whether it has the first
// one, with the RIP file query in the mode that answers "1" or "0" followed
// by CR. A terminal that does not know the query answers nothing and gets
// no faces.

#include <string>
#include <string_view>

namespace screens {

// The RIP line that asks for the first face's icon file.
std::string icon_query_line();

// True when `answer` (the bytes before the CR) says the file is there.
bool icons_answer_yes(std::string_view answer);

}  // namespace screens
