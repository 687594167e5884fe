#pragma once
// The help as the play cycle shows it at the table: laid over the table a
// screen at a time, each key the next one, while the table goes on
// beneath it (door::lay_cover). ANSI: the help's pages, each on a screen of
// its own; RIP: one box over the middle of the table.

#include <cstddef>
#include <string>
#include <vector>

namespace screens {

class HelpPages {
 public:
  // Lays the help over the table and shows its first screen.
  void open();
  // The caller has read the screen shown: the next one, or after the last
  // the help is taken away (false). `table_kept` is then false when the
  // table beneath could not be kept and must be drawn afresh.
  bool turn(bool& table_kept);

 private:
  std::size_t shown_ = 0;
  std::vector<std::vector<std::string>> screens_;  // ANSI
};

// The parts of the A and R help screens that HelpPages and HELP_A/HELP_R
// share.
std::vector<std::vector<std::string>> help_screens_a();
void show_help_screen_a(const std::vector<std::string>& lines);
void show_help_box_r();
void take_help_box_away_r();

}  // namespace screens
