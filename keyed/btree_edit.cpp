// Insertion and deletion of index entries, keeping the tree balanced: a
// full page splits into 51 + 51 items and sends its middle item up; a page
// that falls to 50 items borrows from a neighbour or merges with it; the
// tree grows and shrinks only at the root. All of it works on cached pages,
// which reach the disk when their slot is reused or the index is flushed;
// only a page that leaves the tree is written at once (its free-chain link).
//
// Positions are 1-based item numbers as in the page layout (page.h); the
// child at position h is child_at(page, h).

#include "keyed/index_file.h"
#include "keyed/index_key.h"
#include "keyed/page_cache.h"
#include "keyed/status.h"

namespace keyed {
namespace {

// One ADDKEY call; its recursive steps share the rising item.
struct Insertion {
  INDEXFILE& ix;
  SFKEY key;
  std::int32_t dataref;
  SFITEM rising{};
  bool rise = false;
  bool path_full = true;  // every page on the way down holds PAGESIZE items

  void INSERTSEARCH(std::int32_t p, int level);
  void INSERTITEM(std::int32_t p, int h);
};

// `level` is the depth of page p, the root being 1.
void Insertion::INSERTSEARCH(std::int32_t p, int level) {
  if (p == 0) {
    // A split that runs up through every level makes a new root; with
    // MAXHEIGHT levels already, searches could no longer follow the tree.
    // Refused while nothing has changed yet.
    if (level > MAXHEIGHT && path_full) fatal_status(ix.DATAF, ix.RR, INDEXTOOHIGH);
    rise = true;
    rising = SFITEM{dataref, 0, key};
    return;
  }
  if (level > MAXHEIGHT) fatal_status(ix.DATAF, p, DAMAGEDFILE);
  const SFPAGE& page = FETCHPAGE(ix, p).PAGE;
  const PageSearch at = search_page(page, key, dataref, ix.ALLOWDUPLKEYS);
  if (at.found) {
    sf.OK = false;
    rise = false;
    return;
  }
  path_full = path_full && page.ITEMSONPAGE == PAGESIZE;
  INSERTSEARCH(child_at(page, at.h), level + 1);
  if (rise) INSERTITEM(p, at.h);
}

// Places the rising item after item h of page p, splitting a full page.
void Insertion::INSERTITEM(std::int32_t p, int h) {
  SFSTACKREC& slot = FETCHPAGE(ix, p);
  SFPAGE& page = slot.PAGE;
  auto& a = page.ITEMARRAY;
  if (page.ITEMSONPAGE < PAGESIZE) {
    page.ITEMSONPAGE += 1;
    for (int i = page.ITEMSONPAGE; i > h + 1; --i) a[i] = a[i - 1];
    a[h + 1] = rising;
    rise = false;
  } else {
    // The 103 items (the page's and the rising one in its place) split:
    // the 51 smallest stay, the 52nd goes up, the 51 largest go to page n.
    std::int32_t n = 0;
    SFSTACKREC& right_slot = ALLOCPAGE(ix, n);
    SFPAGE& right = right_slot.PAGE;
    auto& b = right.ITEMARRAY;
    SFITEM middle;
    if (h == ORDER) {
      middle = rising;
      for (int i = 1; i <= ORDER; ++i) b[i] = a[ORDER + i];
    } else if (h < ORDER) {
      middle = a[ORDER];
      for (int i = ORDER - 1; i >= h + 1; --i) a[i + 1] = a[i];
      a[h + 1] = rising;
      for (int i = 1; i <= ORDER; ++i) b[i] = a[ORDER + i];
    } else {
      const int hr = h - ORDER;  // the rising item's place in page n
      middle = a[ORDER + 1];
      for (int i = 1; i < hr; ++i) b[i] = a[ORDER + 1 + i];
      b[hr] = rising;
      for (int i = hr + 1; i <= ORDER; ++i) b[i] = a[ORDER + i];
    }
    page.ITEMSONPAGE = ORDER;
    right.ITEMSONPAGE = ORDER;
    right.BCKWPAGEREF = middle.PAGEREF;
    middle.PAGEREF = n;
    rising = middle;
    MARKPAGE(right_slot);
  }
  MARKPAGE(slot);
}

// One DELETEKEY call; `is_short` says the page last changed holds fewer
// than ORDER items and its parent has to repair it.
struct Deletion {
  INDEXFILE& ix;
  SFKEY key;
  std::int32_t& dataref;
  bool is_short = false;

  void DELETESEARCH(std::int32_t p, int level);
  void DELETEPRED(std::int32_t q, int level, std::int32_t p, int k);
  void REBALANCE(std::int32_t p, std::int32_t c, int h);
  SFSTACKREC& fetch_sibling(const SFSTACKREC& parent, std::int32_t s, const SFSTACKREC& child);
  void use_right(SFSTACKREC& parent, int h, SFSTACKREC& child);
  void use_left(SFSTACKREC& parent, int h, SFSTACKREC& child);
};

void Deletion::DELETESEARCH(std::int32_t p, int level) {
  if (p == 0) {
    sf.OK = false;
    is_short = false;
    return;
  }
  if (level > MAXHEIGHT) fatal_status(ix.DATAF, p, DAMAGEDFILE);
  SFSTACKREC& slot = FETCHPAGE(ix, p);
  SFPAGE& page = slot.PAGE;
  const PageSearch at = search_page(page, key, dataref, ix.ALLOWDUPLKEYS);
  const std::int32_t c = child_at(page, at.h);
  if (!at.found) {
    DELETESEARCH(c, level + 1);
  } else {
    dataref = page.ITEMARRAY[at.k].DATAREF;
    if (c == 0) {
      page.ITEMSONPAGE -= 1;
      for (int i = at.k; i <= page.ITEMSONPAGE; ++i) page.ITEMARRAY[i] = page.ITEMARRAY[i + 1];
      is_short = page.ITEMSONPAGE < ORDER;
      MARKPAGE(slot);
      return;
    }
    DELETEPRED(c, level + 1, p, at.k);
  }
  if (is_short) REBALANCE(p, c, at.h);
}

// Replaces item k of page p by its in-order predecessor, the last item of
// the rightmost leaf below page q.
void Deletion::DELETEPRED(std::int32_t q, int level, std::int32_t p, int k) {
  if (level > MAXHEIGHT) fatal_status(ix.DATAF, q, DAMAGEDFILE);
  SFSTACKREC& leaf_slot = FETCHPAGE(ix, q);
  SFPAGE& leaf = leaf_slot.PAGE;
  const int n = leaf.ITEMSONPAGE;
  const std::int32_t x = leaf.ITEMARRAY[n].PAGEREF;
  if (x != 0) {
    DELETEPRED(x, level + 1, p, k);
    if (is_short) REBALANCE(q, x, n);
    return;
  }
  SFSTACKREC& found_slot = FETCHPAGE(ix, p);
  SFITEM& found = found_slot.PAGE.ITEMARRAY[k];
  SFITEM pred = leaf.ITEMARRAY[n];
  pred.PAGEREF = found.PAGEREF;
  found = pred;
  leaf.ITEMSONPAGE -= 1;
  is_short = leaf.ITEMSONPAGE < ORDER;
  MARKPAGE(found_slot);
  MARKPAGE(leaf_slot);
}

// Child c at position h of page p has fallen to ORDER - 1 items. The right
// neighbour is used whenever there is one, even when the left one holds
// more.
void Deletion::REBALANCE(std::int32_t p, std::int32_t c, int h) {
  SFSTACKREC& parent = FETCHPAGE(ix, p);
  SFSTACKREC& child = FETCHPAGE(ix, c);
  // Only a damaged tree has a page other than the root below ORDER items.
  if (c == p || child.PAGE.ITEMSONPAGE != ORDER - 1) fatal_status(ix.DATAF, c, DAMAGEDFILE);
  if (h < parent.PAGE.ITEMSONPAGE) {
    use_right(parent, h + 1, child);
  } else {
    use_left(parent, h, child);
  }
  MARKPAGE(parent);
}

SFSTACKREC& Deletion::fetch_sibling(const SFSTACKREC& parent, std::int32_t s,
                                    const SFSTACKREC& child) {
  if (s == parent.PAGEREF || s == child.PAGEREF) fatal_status(ix.DATAF, s, DAMAGEDFILE);
  SFSTACKREC& sibling = FETCHPAGE(ix, s);
  if (sibling.PAGE.ITEMSONPAGE < ORDER) fatal_status(ix.DATAF, s, DAMAGEDFILE);
  return sibling;
}

// Item h of the parent separates the child from its right neighbour s. The
// separator comes down to the child's end; a borrow sends the neighbour's
// item m up in its place, with the m - 1 items before it moving across.
void Deletion::use_right(SFSTACKREC& parent_slot, int h, SFSTACKREC& child_slot) {
  SFPAGE& parent = parent_slot.PAGE;
  SFPAGE& child = child_slot.PAGE;
  const std::int32_t s = parent.ITEMARRAY[h].PAGEREF;
  SFSTACKREC& sibling_slot = fetch_sibling(parent_slot, s, child_slot);
  SFPAGE& sibling = sibling_slot.PAGE;
  auto& a = child.ITEMARRAY;
  auto& b = sibling.ITEMARRAY;
  const int m = (sibling.ITEMSONPAGE - (ORDER - 1)) / 2;
  a[ORDER] = parent.ITEMARRAY[h];
  a[ORDER].PAGEREF = sibling.BCKWPAGEREF;
  if (m > 0) {
    for (int i = 1; i <= m - 1; ++i) a[ORDER + i] = b[i];
    parent.ITEMARRAY[h] = b[m];
    parent.ITEMARRAY[h].PAGEREF = s;
    sibling.BCKWPAGEREF = b[m].PAGEREF;
    sibling.ITEMSONPAGE = static_cast<std::uint8_t>(sibling.ITEMSONPAGE - m);
    for (int i = 1; i <= sibling.ITEMSONPAGE; ++i) b[i] = b[i + m];
    child.ITEMSONPAGE = static_cast<std::uint8_t>(ORDER - 1 + m);
    is_short = false;
    MARKPAGE(sibling_slot);
  } else {
    for (int i = 1; i <= ORDER; ++i) a[ORDER + i] = b[i];
    for (int i = h; i < parent.ITEMSONPAGE; ++i) parent.ITEMARRAY[i] = parent.ITEMARRAY[i + 1];
    child.ITEMSONPAGE = PAGESIZE;
    parent.ITEMSONPAGE -= 1;
    FREEPAGE(sibling_slot);
    is_short = parent.ITEMSONPAGE < ORDER;
  }
  MARKPAGE(child_slot);
}

// The child is the parent's last (item h's right), its left neighbour s.
// The separator comes down in front of the child; a borrow moves m - 1 of
// the neighbour's last items across and sends the one before them up.
void Deletion::use_left(SFSTACKREC& parent_slot, int h, SFSTACKREC& child_slot) {
  SFPAGE& parent = parent_slot.PAGE;
  SFPAGE& child = child_slot.PAGE;
  const std::int32_t s = child_at(parent, h - 1);
  SFSTACKREC& sibling_slot = fetch_sibling(parent_slot, s, child_slot);
  SFPAGE& sibling = sibling_slot.PAGE;
  auto& a = child.ITEMARRAY;
  auto& b = sibling.ITEMARRAY;
  int n = sibling.ITEMSONPAGE + 1;
  const int m = (n - ORDER) / 2;
  if (m > 0) {
    for (int i = ORDER - 1; i >= 1; --i) a[i + m] = a[i];
    a[m] = parent.ITEMARRAY[h];
    a[m].PAGEREF = child.BCKWPAGEREF;
    n -= m;
    for (int i = 1; i <= m - 1; ++i) a[i] = b[n + i];
    child.BCKWPAGEREF = b[n].PAGEREF;
    parent.ITEMARRAY[h] = b[n];
    parent.ITEMARRAY[h].PAGEREF = child_slot.PAGEREF;
    sibling.ITEMSONPAGE = static_cast<std::uint8_t>(n - 1);
    child.ITEMSONPAGE = static_cast<std::uint8_t>(ORDER - 1 + m);
    is_short = false;
    MARKPAGE(child_slot);
  } else {
    b[ORDER + 1] = parent.ITEMARRAY[h];
    b[ORDER + 1].PAGEREF = child.BCKWPAGEREF;
    for (int i = 1; i <= ORDER - 1; ++i) b[ORDER + 1 + i] = a[i];
    sibling.ITEMSONPAGE = PAGESIZE;
    parent.ITEMSONPAGE -= 1;  // its last item is the one that went down
    FREEPAGE(child_slot);
    is_short = parent.ITEMSONPAGE < ORDER;
  }
  MARKPAGE(sibling_slot);
}

}  // namespace

void ADDKEY(INDEXFILE& ix, std::int32_t& dataref, SFKEYSTR& key) {
  CLIPKEY(key, ix.KEYL);
  sf.OK = true;
  Insertion insertion{ix, to_sfkey(key), dataref};
  insertion.INSERTSEARCH(ix.RR, 1);
  if (insertion.rise) {
    // The root has split (or the index was empty): a new root above it.
    const std::int32_t old_root = ix.RR;
    SFSTACKREC& root = ALLOCPAGE(ix, ix.RR);
    root.PAGE.ITEMSONPAGE = 1;
    root.PAGE.BCKWPAGEREF = old_root;
    root.PAGE.ITEMARRAY[1] = insertion.rising;
    MARKPAGE(root);
  }
  ix.PP = 0;
}

void DELETEKEY(INDEXFILE& ix, std::int32_t& dataref, SFKEYSTR& key) {
  CLIPKEY(key, ix.KEYL);
  sf.OK = true;
  Deletion deletion{ix, to_sfkey(key), dataref};
  deletion.DELETESEARCH(ix.RR, 1);
  if (deletion.is_short) {
    // A root emptied by a merge gives way to its one child; a root leaf
    // emptied by the last deletion leaves the index empty (RR = 0).
    SFSTACKREC& root = FETCHPAGE(ix, ix.RR);
    if (root.PAGE.ITEMSONPAGE == 0) {
      ix.RR = root.PAGE.BCKWPAGEREF;
      FREEPAGE(root);
    }
  }
  ix.PP = 0;
}

}  // namespace keyed
