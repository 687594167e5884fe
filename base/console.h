#pragma once
// The local console: plain lines for the sysop (start-up, failure and fatal
// messages). They go to standard error and, when one is set, to the node log
// file; never to the caller. A BBS may start a door with standard error on
// the caller's own terminal or socket, so standard error is skipped while it
// is the same open file as the caller's line.

#include <initializer_list>
#include <string>
#include <string_view>

namespace base {

// Text without a line end (the fatal-error path writes its line this way).
void console_write(std::string_view text);
void console_line(std::string_view text);

// Appends every later console write to `path` as well; an empty path stops
// it. Returns false when the file cannot be opened (the console still works).
bool console_set_log(const std::string& path);

// The descriptors that carry the caller's line (standard input and output,
// or a socket): from now on standard error receives console text only when
// it is none of their open files. Replaces what an earlier call gave; an
// empty list lets standard error receive everything again.
void console_keep_off(std::initializer_list<int> caller_fds);

}  // namespace base
