#pragma once
// Integrity check of one index as this process sees it (cached changes
// included), for tests and tools. It reads without disturbing the page
// cache and never ends the program over a damaged page: every fault found
// is returned as one line of text.
//
// Checked: the root and every child reference name a page of the file; each
// page is a sound image (page.h) and holds 51..102 items (the root 1..102);
// all leaves lie at one depth, at most MAXHEIGHT; keys ascend across the
// whole tree (with duplicates, equal keys by ascending data reference); no
// page is reached twice; the free chain holds NUMBERFREE pages of the file,
// none twice and none in the tree; and every page of the file is either in
// the tree or on the free chain.

#include <string>
#include <vector>

#include "keyed/index_file.h"

namespace keyed {

std::vector<std::string> check_tree(INDEXFILE& ix);

}  // namespace keyed
