#pragma once
// The local console: plain lines for the sysop (start-up, failure and fatal
// messages). They go to standard error, never to the caller's terminal, and
// are copied to the node log file when one is set.

#include <string>
#include <string_view>

namespace base {

// Text without a line end (the fatal-error path writes its line this way).
void console_write(std::string_view text);
void console_line(std::string_view text);

// Appends every later console write to `path` as well; an empty path stops
// it. Returns false when the file cannot be opened (the console still works).
bool console_set_log(const std::string& path);

}  // namespace base
