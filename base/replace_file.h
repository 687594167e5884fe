#pragma once
// Replacing a file other programs may read at any moment, or that a local
// user may have planted a link in place of: the new content goes to a file
// of its own beside the old one (made exclusively, so nothing planted is
// followed) and is renamed over it. A reader sees the old file or the new
// one whole; a link at the name is replaced, never written through.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace base {

// False when the content could not be put in place; the old file (or link)
// is then left as it was and nothing is left beside it.
bool replace_file(const std::string& name, std::string_view content, mode_t mode);

}  // namespace base
