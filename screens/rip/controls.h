#pragma once
// Buttons of the RIP screens: a drawn box with a label over a mouse field
// that sends the button's key, exactly as if the caller had typed it.
//
// RIPscrip can only delete every mouse field at once (1K). So the unit keeps
// the fields it has shown, in groups, and drops one group by deleting all and
// defining the others again; fields left behind under erased buttons would
// otherwise send keys from blank screen areas (a digit into the bet entry).

#include <string>
#include <string_view>

#include "screens/rip/geometry.h"
#include "screens/rip/scene.h"

namespace screens::rip {

enum class FieldGroup { Commands, Help, Exit, Chat, Choices, Dialog, Page, kCount };

// Draws a button; the first letter of the label that is the key (in either
// case) is shown in red.
void draw_button(Scene& scene, const Rect& r, std::string_view label, char key,
                 int face = kLightGrey);

// Draws a button and defines its field in `group`, sending `keys`.
void add_button(Scene& scene, FieldGroup group, const Rect& r, std::string_view label,
                std::string_view keys, int face = kLightGrey);

// Defines a field in `group` without drawing anything.
void add_field(Scene& scene, FieldGroup group, const Rect& r, std::string_view keys);

// Deletes the group's fields (when it has any) and keeps the others.
void drop_fields(Scene& scene, FieldGroup group);

// The screen was reset: no field is left on the terminal.
void forget_fields();

}  // namespace screens::rip
