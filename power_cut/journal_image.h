#pragma once
// A set's files as a node's replay of its journal leaves them, computed from
// recorded contents: the committed images of the journal's generation (the
// format of keyed/journal.h) written over the data file and the index.

#include <string>

namespace power_cut {

// `data` and `index` with the images of every whole entry of `journal`, up
// to the first thing that is not one, written over them, in order.
void replay_journal_image(const std::string& journal, std::string& data, std::string& index);

}  // namespace power_cut
