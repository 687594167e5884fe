#pragma once
// The last word to the caller from code that cannot reach the caller's line
// itself (the keyed files' fatal path lies below the door kit): the door kit
// installs the way for as long as a visit is open, and the node's end then
// never leaves the caller looking at a screen that simply stops.

#include <string_view>

namespace base {

using CallerNotice = void (*)(std::string_view text);

// `notice` (null: none) is used by every later tell_caller.
void set_caller_notice(CallerNotice notice);

// Shows `text` on a line of its own to the caller, when a way is installed.
// Never waits on the line for long.
void tell_caller(std::string_view text);

}  // namespace base
