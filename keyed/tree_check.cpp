/*
 * Walks an index from its root and along its free chain, collecting each fault as a line of text.
 * The tree comes first, then the free chain, then a search for pages that neither reached; all
 * three share use_, which records where each page was met. The tree is walked in key order, so
 * each item can be compared with the one before it across page borders. A fault that makes a page
 * unusable ends the visit to that page, while the walk goes on elsewhere.
 */
#include "keyed/tree_check.h"

#include <optional>

#include "base/le_bytes.h"
#include "keyed/index_key.h"
#include "keyed/page_cache.h"

namespace keyed {
namespace {

enum class Use { unseen, tree, free_chain };

// Good for one run only: run moves problems_ out and leaves use_ marked.
class TreeCheck {
 public:
  explicit TreeCheck(INDEXFILE& ix)
      : ix_(ix), use_(static_cast<std::size_t>(ix.DATAF.NUMREC), Use::unseen) {}

  std::vector<std::string> run() {
    if (ix_.RR != 0) visit(ix_.RR, 1, "root");
    walk_free_chain();
    // Pages below one that visit gave up on were not reached either, so a single fault can add
    // lines here.
    for (std::size_t page = 1; page < use_.size(); ++page) {
      if (use_[page] == Use::unseen)
        problem("page " + std::to_string(page) + " is neither in the tree nor free");
    }
    return std::move(problems_);
  }

 private:
  void problem(std::string text) { problems_.push_back(std::move(text)); }

  bool in_file(std::int32_t page) const { return page >= 1 && page < ix_.DATAF.NUMREC; }

  void visit(std::int32_t page, int depth, const std::string& from) {
    const std::string name = "page " + std::to_string(page);
    if (!in_file(page)) return problem(from + " refers to " + name + " outside the file");
    if (use_[static_cast<std::size_t>(page)] != Use::unseen)
      return problem(name + " is reached twice");
    // Marked before the descent, so a reference back to an ancestor is reported as a second visit
    // and not followed without end.
    use_[static_cast<std::size_t>(page)] = Use::tree;
    if (depth > MAXHEIGHT)
      return problem(name + " lies deeper than " + std::to_string(MAXHEIGHT) + " levels");
    SFPAGE p;
    if (!peek_page(ix_, page, p)) return problem(name + " is not a sound page image");
    // A cached page has not been through the image checks.
    const int low = depth == 1 ? 1 : ORDER;
    // The root may hold 1 to 102 items, other pages 51 to 102. Too few is only reported, but a
    // count above PAGESIZE would index past the items, so the visit stops.
    if (p.ITEMSONPAGE < low || p.ITEMSONPAGE > PAGESIZE) {
      problem(name + " holds " + std::to_string(p.ITEMSONPAGE) + " items");
      if (p.ITEMSONPAGE > PAGESIZE) return;
    }
    // BCKWPAGEREF decides for the whole page, and each item's own reference must agree with it.
    const bool leaf = p.BCKWPAGEREF == 0;
    for (int i = 1; i <= p.ITEMSONPAGE; ++i) {
      const SFITEM& item = p.ITEMARRAY[i];
      if ((item.PAGEREF == 0) != leaf)
        problem(name + " item " + std::to_string(i) +
                " has a child in a leaf or none in an inner page");
      if (item.KEY.len > ix_.KEYL)
        return problem(name + " item " + std::to_string(i) + " has a key too long");
    }
    if (leaf) {
      // The first leaf met sets the depth that later leaves are held to.
      if (!leaf_depth_) leaf_depth_ = depth;
      if (*leaf_depth_ != depth)
        problem(name + " is a leaf at depth " + std::to_string(depth) + ", others at " +
                std::to_string(*leaf_depth_));
    }
    // Position 0 is the child before item 1. An inner page with 2 items goes child 0, item 1,
    // child 1, item 2, child 2.
    for (int h = 0; h <= p.ITEMSONPAGE; ++h) {
      if (h > 0) follows(p.ITEMARRAY[h], name + " item " + std::to_string(h));
      if (!leaf) visit(child_at(p, h), depth + 1, name + " position " + std::to_string(h));
    }
  }

  // Items must come in strictly ascending order in a walk of the tree.
  void follows(const SFITEM& item, const std::string& where) {
    if (previous_ && KEYORDER(previous_->KEY, item.KEY, previous_->DATAREF, item.DATAREF,
                              ix_.ALLOWDUPLKEYS) >= 0) {
      problem(where + " is out of key order");
    }
    // Moves on even after a fault, so the next item is compared with its direct neighbour.
    previous_ = item;
  }

  void walk_free_chain() {
    std::vector<unsigned char> record(ix_.DATAF.F.reclen);
    std::int32_t count = 0;
    for (std::int32_t page = ix_.DATAF.FIRSTFREE; page != -1;) {
      const std::string name = "free page " + std::to_string(page);
      if (!in_file(page)) return problem(name + " is outside the file");
      // The mark also ends a chain that loops, at the first page met again.
      Use& use = use_[static_cast<std::size_t>(page)];
      if (use == Use::tree) return problem(name + " is in the tree");
      if (use == Use::free_chain) return problem(name + " is on the free chain twice");
      use = Use::free_chain;
      ++count;
      GETREC(ix_.DATAF, page, record.data());
      // The first four bytes of a free page hold the number of the next one, and -1 ends the
      // chain.
      page = base::get_i32(record.data());
    }
    // Reached only when the chain ran to its -1, so the count is complete.
    if (count != ix_.DATAF.NUMBERFREE) {
      problem("free chain holds " + std::to_string(count) + " pages, header says " +
              std::to_string(ix_.DATAF.NUMBERFREE));
    }
  }

  INDEXFILE& ix_;
  std::vector<Use> use_;
  std::optional<int> leaf_depth_;
  std::optional<SFITEM> previous_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> check_tree(INDEXFILE& ix) { return TreeCheck(ix).run(); }

}  // namespace keyed
