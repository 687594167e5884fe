#pragma once
// Making a file and writing its header are two steps. A node opening the
// file between them would read a header that is not there yet, and two
// nodes that both found it missing would both make it, the second emptying
// what the first had begun to fill. So opening or making a set (and looking
// at its files from outside, as the sysop's check does) is one step under a
// lock of its own, on a small file beside the data files that holds
// nothing (state.OPENLOCKNM). Held from construction, released when the
// object goes; nothing is locked while sf.SHAREOK is false.

namespace store {

class OpeningLock {
 public:
  OpeningLock();
  ~OpeningLock();
  OpeningLock(const OpeningLock&) = delete;
  OpeningLock& operator=(const OpeningLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace store
