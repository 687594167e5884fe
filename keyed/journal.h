#pragma once
// The redo journal of one data file and its index: every change made under
// the data file's lock reaches the two files whole or not at all, even when
// the process dies in the middle of writing them or the machine loses power.
//
// A journaled step: begin_step (under the lock) first settles what a dead
// process may have left (recover_journal), then the two files gather their
// writes (pending_images.h) instead of writing them. commit_step appends the
// gathered images to the journal as one entry and syncs the journal: from
// then on the change counts as made. It then writes the images to their
// files without syncing them. The journal keeps the entries since its last
// checkpoint, so one sync makes a commit durable: after a power cut the
// first process to take the lock replays all of them in order, which brings
// every record they touched to its latest image. When the entries outgrow
// CHECKPOINT_AT, the next commit first syncs both files and starts the
// journal over.
//
// A process killed between the journal's sync and the end of its file
// writes leaves an entry past the applied end: the next locker replays it
// before it reads anything of the two files.
//
// On-disk format (little-endian), a file beside the data file:
//
//   offset  0   8  "TOLVJNL2"; anything else = an empty journal
//   offset  8   4  generation, one up at every checkpoint
//   offset 12   4  committed end: where the last synced entry ends
//   offset 16   4  applied end: where the last entry whose images are all
//                  written to the files ends (at most the committed end)
//   offset 20      the entries of this generation, back to back, each:
//                    4  generation
//                    4  length of the entry, through its commit marker
//                    4  number of images
//                    2  record length of the data file
//                    2  record length of the index (its page length)
//                    .. the images, each:
//                         1  file: 0 = the data file, 1 = the index
//                         4  record number
//                         .. the record, in that file's record length
//                    4  CRC-32 (IEEE 802.3) of the entry's bytes before it
//                    8  commit marker "COMMITTD"
//
// An entry is whole when its generation is the header's, it fits below the
// committed end, the marker stands at its end and the CRC matches. Only the
// last entry can be torn (a power cut during its sync, before any of its
// images reached the files); replaying stops there. Bytes past the committed
// end are left from earlier generations and carry no meaning. A checkpoint's
// new header is synced before any entry of the new generation is written,
// so the header on disk never names entries that are half old, half new.

#include <cstdint>
#include <string>
#include <vector>

#include "keyed/data_file.h"

namespace keyed {

// The journal's length past which the next commit checkpoints first: the
// most a process replays when it takes its first lock.
constexpr std::uint32_t CHECKPOINT_AT = 256u << 10;

struct JOURNAL {
  int fd = -1;
  std::string name;
  DATAFILE* data = nullptr;   // the data file
  DATAFILE* index = nullptr;  // the file of its index (INDEXFILE::DATAF)
  std::vector<unsigned char> image;  // the entry being written, or the entries replayed
  // The header as last read or written under the lock.
  std::uint32_t generation = 0;
  std::uint32_t committed_end = 0;
  std::uint32_t applied_end = 0;
  // No lock taken since opening: the next one replays every entry, as after
  // a power cut the files may lack any of them.
  bool replay_all = true;
  // Generation and applied end at this process's last step, 0 before its
  // first: every commit moves them, so while they stand no other process
  // has changed the two files.
  std::uint64_t seen_state = 0;

  JOURNAL() = default;
  JOURNAL(const JOURNAL&) = delete;
  JOURNAL& operator=(const JOURNAL&) = delete;
};

// Opens the journal of `data` and its index's file `index`, making an empty
// one when there is none. False, with SFSTATUS holding the system's code,
// when it can be neither opened nor made.
bool open_journal(JOURNAL& j, const std::string& name, DATAFILE& data, DATAFILE& index);
void close_journal(JOURNAL& j);

// Opens an existing journal for reading only, for a look that must change
// no file. False when it cannot be opened (SFSTATUS: the system's code, 2
// when there is none).
bool open_journal_to_read(JOURNAL& j, const std::string& name, DATAFILE& data, DATAFILE& index);

enum class JournalFound { none, torn, committed };

// REQUIRES: the data file's lock; no step gathering. Reads the header and
// replays the entries a dead process committed but did not finish writing
// (after the first lock since opening: every entry). Says what it found
// past the applied end: none, whole entries it replayed, or a torn entry
// it dropped. A whole entry whose record lengths are not those of the two
// files is a fatal DAMAGEDFILE.
JournalFound recover_journal(JOURNAL& j);

// REQUIRES: as recover_journal. For an index about to be rebuilt from the
// records (missing, cut short, of another page length): replays the data
// file's images of every entry, syncs the data file and starts the journal
// over, so that no later replay puts the old index's pages back. Says what
// it found as recover_journal does.
JournalFound recover_journal_for_rebuild(JOURNAL& j);

// REQUIRES: the data file's lock; no step gathering. Says what
// recover_journal would find, changing no file: the data file (and with
// `index_too` the index's file) gathers the latest images the journal holds
// of it, so that reads (headers and record counts included) show the files
// as the next process's replay will leave them; abandon_step forgets them.
JournalFound preview_journal(JOURNAL& j, bool index_too);

// Forgets whatever journal lies there (a new generation, synced): for a file
// set just made, to which older entries cannot belong.
void clear_journal(JOURNAL& j);

// REQUIRES: the data file's lock. recover_journal, then both files gather.
// True when another process may have changed the two files since this
// process's last step (always at its first): the views of them must be
// brought current (refresh_file, refresh_index) before they are read.
bool begin_step(JOURNAL& j);

// The generation and applied end as they stand on disk, read without the
// lock in one small read: every commit moves them, so a change of the value
// says some process changed the two files. A hint for noticing changes
// between locked steps, never for a decision (a read may fall between a
// commit's writes); 0 when the journal cannot be read.
std::uint64_t peek_journal_state(const JOURNAL& j);

// Makes what the files gathered so far permanent (an entry appended and
// synced, then written to the files); they go on gathering. Nothing
// gathered: nothing written.
void commit_step(JOURNAL& j);

// commit_step, then the files write directly again. Call before unlocking.
void end_step(JOURNAL& j);

// The files write directly again and what they gathered is forgotten: for
// a step cut short by a fatal error.
void abandon_step(JOURNAL& j);

}  // namespace keyed
