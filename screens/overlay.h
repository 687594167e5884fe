#pragma once
// The screen unit's resource file TOLVANE.OVR: title art, help pages and
// message texts, loaded once at start from the game path. Sysops may edit it.
//
// Format: plain text in CP437. A line "@@NAME" starts the section NAME; the
// lines after it, up to the next "@@" line or the end, are its content.
// Lines before the first section, and after a line "@@" alone, are
// comments (the build starts each resource file with one). In content, the two
// characters "^[" stand for the escape byte (raw escape bytes work too), so
// ANSI art stays editable in a plain editor. Line ends may be LF or CR LF.

#include <string>
#include <vector>

namespace screens {

// Loads the file; false when it is missing, unreadable or has no section.
bool load_overlay(const std::string& path);

// The lines of a section (without line ends); empty when there is none.
const std::vector<std::string>& overlay_lines(const std::string& name);

}  // namespace screens
