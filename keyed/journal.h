#pragma once
// The redo journal of one data file and its index: every change made under
// the data file's lock reaches the two files whole or not at all, even when
// the process dies in the middle of writing them.
//
// A journaled step: begin_step (under the lock) first settles what a dead
// process may have left (recover_journal), then the two files gather their
// writes (pending_images.h) instead of writing them. commit_step writes the
// gathered images to the journal in one write and syncs it; from then on the
// change counts as made. It then writes the images to their files, syncs
// them, and clears the journal. The next process to take the lock replays a
// committed journal it finds, or discards one that is not complete: either
// way before it reads anything of the two files.
//
// On-disk format (little-endian), a file beside the data file:
//
//   offset  0   8  "TOLVJNL1"; anything else (zeros once cleared) = no journal
//   offset  8   4  length of the whole journal, through the commit marker
//   offset 12   4  number of images
//   offset 16   2  record length of the data file
//   offset 18   2  record length of the index (its page length)
//   offset 20      the images, each:
//                    1  file: 0 = the data file, 1 = the index
//                    4  record number
//                    .. the record, in that file's record length
//   then        4  CRC-32 (IEEE 802.3) of every byte before it
//   then        8  commit marker "COMMITTD"
//
// Bytes after the marker are left from an earlier, longer journal and carry
// no meaning. A journal is complete when its length fits the file, the
// marker stands at its end and the CRC matches; one that is not was torn
// while being written, before any of its images reached the files.
//
// The clear is not synced: a journal that comes back after a power cut is
// the last commit, whose images are already the files' latest, and every
// later commit overwrites the journal with its own and syncs it before it
// touches the files.

#include <string>
#include <vector>

#include "keyed/data_file.h"

namespace keyed {

struct JOURNAL {
  int fd = -1;
  std::string name;
  DATAFILE* data = nullptr;   // the data file
  DATAFILE* index = nullptr;  // the file of its index (INDEXFILE::DATAF)
  std::vector<unsigned char> image;  // the journal being written or replayed

  JOURNAL() = default;
  JOURNAL(const JOURNAL&) = delete;
  JOURNAL& operator=(const JOURNAL&) = delete;
};

// Opens the journal of `data` and its index's file `index`, making an empty
// one when there is none. False, with SFSTATUS holding the system's code,
// when it can be neither opened nor made.
bool open_journal(JOURNAL& j, const std::string& name, DATAFILE& data, DATAFILE& index);
void close_journal(JOURNAL& j);

enum class JournalFound { none, torn, committed };

// REQUIRES: the data file's lock; no step gathering. Replays a committed
// journal (its images written and synced, then the journal cleared) or
// clears a torn one; says which it found. A complete journal whose record
// lengths are not those of the two files is a fatal DAMAGEDFILE.
JournalFound recover_journal(JOURNAL& j);

// Forgets whatever journal lies there: for a file set just made, to which
// an older journal cannot belong.
void clear_journal(JOURNAL& j);

// REQUIRES: the data file's lock. recover_journal, then both files gather.
void begin_step(JOURNAL& j);

// Makes what the files gathered so far permanent (journal, files, clear);
// they go on gathering. Nothing gathered: nothing written.
void commit_step(JOURNAL& j);

// commit_step, then the files write directly again. Call before unlocking.
void end_step(JOURNAL& j);

// The files write directly again and what they gathered is forgotten: for
// a step cut short by a fatal error.
void abandon_step(JOURNAL& j);

}  // namespace keyed
