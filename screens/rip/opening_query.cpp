#include "screens/rip/opening_query.h"

#include "screens/rip/face_icon.h"

namespace screens {

// 1F: mode 01 (exists: "1" or "0", then CR), four reserved digits.
std::string icon_query_line() { return "!|1F010000" + rip::face_icon_file("01"); }

bool icons_answer_yes(std::string_view answer) { return answer == "1"; }

}  // namespace screens
