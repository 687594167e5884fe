#include "door/sysop_name.h"

#include "door/caller_text.h"

namespace door {

// Control bytes are dropped rather than shown: the name is the player's key
// to the records, and the same name must come through whatever a writer of
// the drop file added.
PersonName caller_name(std::string_view full) {
  std::string kept;
  for (char ch : full) {
    if (is_printable_byte(ch)) kept += ch;
  }
  return split_full_name(upper(kept));
}

std::string player_name(const PersonName& name) {
  std::string filed = name.first + " " + name.last;
  if (filed.size() > kNameWidth) filed.resize(kNameWidth);
  return filed;
}

PersonName sysop_name(const ControlSettings& settings) {
  return {upper(settings.sysop_first_name), upper(settings.sysop_last_name)};
}

bool same_person(const PersonName& a, const PersonName& b) {
  return a.first == b.first && a.last == b.last;
}

}  // namespace door
