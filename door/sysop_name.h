#pragma once
// Whether a caller is the sysop, who may change the table's limit: one rule
// for the game's sign-in and for a launcher whose callers type their own
// name (dist/tolvane-telnet, through tolvsysop). A name is taken as the
// door kit keeps it: printable bytes only, letters in upper case, split at
// the first blank or tab into the first name and the rest (blanks around
// each part dropped, those inside the rest kept), each part cut to 30
// characters. Two names are one person when both parts are equal.

#include <string>
#include <string_view>

#include "door/control_file.h"
#include "door/text_file.h"

namespace door {

// A caller's name as a drop file or a launcher's caller gives it.
PersonName caller_name(std::string_view full);

// The name a caller's player record is filed under: the first name, one
// blank, the rest (so "JANE " for a caller with one name), cut to
// kNameWidth. The sign-in and the sysop's search by name both find a player
// by it.
std::string player_name(const PersonName& name);

// The sysop's name as TOLV.CTL gives it.
PersonName sysop_name(const ControlSettings& settings);

bool same_person(const PersonName& a, const PersonName& b);

}  // namespace door
