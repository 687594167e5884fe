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

// The same from a watcher thread while the program's own thread is stuck
// (in a call that does not come back): `notice` must write to the line at
// once or not at all, and touch nothing the stuck thread owns.
void set_caller_notice_from_any_thread(CallerNotice notice);
void tell_caller_from_any_thread(std::string_view text);

}  // namespace base
