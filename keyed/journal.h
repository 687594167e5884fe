#pragma once
// The redo journal of one data file and its index: every change made under
// the data file's lock reaches the two files whole or not at all, even when
// the process dies in the middle of writing them or the machine loses power.
//
// A journaled step: begin_step (under the lock) first reads the entries
// other processes committed since this one last looked, then the two files
// gather their writes (pending_images.h) instead of writing them.
// commit_step appends the gathered images to the journal as one entry and
// syncs the journal: from then on the change counts as made. The images are
// not written to the files then: every process keeps the images committed
// since the last checkpoint (the files' journaled images, data_file.h) and
// reads them in place of the files' records. When the entries outgrow
// CHECKPOINT_AT, the next commit first writes every journaled image to the
// files, syncs them and starts the journal over.
//
// On a network volume each call is a round trip, most of a step's cost, so
// a locked step makes four: the lock, one read, one write, the unlock (and
// a sync when commits are durable). The entry is written with an end mark
// after it, which the next entry overwrites and a checkpoint closes. The
// next step reads from where its last one ended: the open end mark there
// says nobody committed since; entries there are others' commits, up to
// the open end mark after them. Anything else (a closed end mark, bytes of
// a later generation) sends the step to the header, the one place that
// names the generation, and it reads every entry again from there.
//
// A process's first lock, when after a power cut the files may lack any
// entry since the last checkpoint, writes every entry to the files instead.
// A process killed at any point leaves whole entries with the open end
// mark after the last, or a torn last entry, which does not count.
//
// On-disk format (little-endian), a file beside the data file:
//
//   offset  0   8  "TOLVJNL3"; an empty file, or zeros, is an empty
//                  journal; anything else is damage (below)
//   offset  8   4  generation, one up at every checkpoint
//   offset 12   4  applied end: the files hold the images of every entry
//                  before it
//   offset 16      the entries of this generation, back to back, each:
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
//                  then the end mark:
//                    8  "JNLENDS."
//                    4  generation
//                    4  its own offset
//                    4  0 = open (the entries end here), 1 = closed (a
//                       checkpoint started a new generation)
//                    4  CRC-32 of the mark's bytes before it
//
// An entry is whole when its generation is the header's, the marker stands
// at its end and the CRC matches. The entries end at the first thing that
// is not a whole entry: normally the open end mark. Anything else there is
// a torn last entry (a power cut during its sync, before any of its images
// reached the files), unless it is damage (see journal_damage); the replay then drops it and, once the files hold
// the whole entries, starts the journal over, so that no later entry is
// ever read as following bytes left from before. Bytes past the end mark
// are left from earlier generations or torn entries and carry no meaning.
// A checkpoint's new header and end mark are synced before any entry of the
// new generation is written over the old ones.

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
  // The header as last read or written under the lock, and where the
  // entries known to this process end (its end mark).
  std::uint32_t generation = 0;
  std::uint32_t committed_end = 0;
  std::uint32_t applied_end = 0;
  // No lock taken since opening: the next one replays every entry, as after
  // a power cut the files may lack any of them.
  bool replay_all = true;
  // Generation and committed end at this process's last step, 0 before its
  // first or once it has forgotten what it kept: the next step reads from
  // there.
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

// Whether the journal file `name` holds what commits wrote: whole entries of
// its generation, or more than zeros behind a header that cannot be read.
// For a set whose data file lacks its header: the file had one before any
// commit, so it was cut, and making it anew would forget them.
bool journal_holds_commits(const std::string& name);

// Opens an existing journal for reading only, for a look that must change
// no file. False when it cannot be opened (SFSTATUS: the system's code, 2
// when there is none).
bool open_journal_to_read(JOURNAL& j, const std::string& name, DATAFILE& data, DATAFILE& index);

enum class JournalFound { none, torn, committed };

// REQUIRES: the data file's lock; no step gathering. Reads the entries
// committed since this process last looked into the files' journaled
// images; at the first lock since opening, writes every entry to the files
// instead. Says what it found: none, whole entries the files
// lacked (written to them), or a torn entry it dropped. A whole entry whose
// record lengths are not those of the two files is a fatal DAMAGEDFILE.
JournalFound recover_journal(JOURNAL& j);

// REQUIRES: as recover_journal. For an index about to be rebuilt from the
// records (missing, cut short, of another page length): replays the data
// file's images of every entry, syncs the data file and starts the journal
// over, so that no later replay puts the old index's pages back. Says what
// it found as recover_journal does.
JournalFound recover_journal_for_rebuild(JOURNAL& j);

// REQUIRES: the data file's lock; no step gathering. Says what a first
// lock's recover_journal would find, changing no file: the data file (and
// with `index_too` the index's file) gathers the latest images the journal
// holds of it, so that reads (headers and record counts included) show the
// files as the next process's replay will leave them; abandon_step forgets
// them.
JournalFound preview_journal(JOURNAL& j, bool index_too);

// A journal is damaged, rather than torn by a kill or a power cut, when its
// header cannot be read though the file holds more than zeros, or when its
// entries stop at bytes that are neither an end mark nor a torn last entry
// (the file cut shorter than a generation's start made it, or a whole entry
// of the generation standing past the stop). A node that finds it so ends
// through the fatal path with DAMAGEDFILE: carrying on would drop commits
// without a word.

// REQUIRES: the data file's lock. What makes the journal damaged, changing
// no file; empty when it is not.
std::string journal_damage(JOURNAL& j);

// REQUIRES: the data file's lock; no step gathering. For the repair of a
// damaged journal: every whole entry of its generation found anywhere in
// the file (the generation from the header, else from what stands right
// after it) written to the files in file order (with `index_too` false,
// only the data file's images), the files synced, the journal started
// over. Returns how many entries it kept.
std::size_t salvage_journal(JOURNAL& j, bool index_too);

// REQUIRES: the data file's lock; no step gathering. recover_journal, then
// every entry's images written to the files, the files synced and the
// journal started over: the two files alone then hold every commit, as a
// node leaves them for the sysop's copies and tools.
void checkpoint_journal(JOURNAL& j);

// Forgets whatever journal lies there (a new generation, synced): for a file
// set just made, to which older entries cannot belong.
void clear_journal(JOURNAL& j);

// REQUIRES: the data file's lock. recover_journal, then both files gather.
// True when another process may have changed the two files since this
// process's last step in a way this process's views of them do not show
// (always at its first): they must be brought current (refresh_file,
// refresh_index) before they are read. When other processes' entries since
// then wrote data records only (not the header), the views stay and the
// record count follows them.
bool begin_step(JOURNAL& j);

// This process's last step's generation and committed end while the open
// end mark still stands there, another value once any process committed
// since; read without the lock in one small read. A hint for noticing
// changes between locked steps, never for a decision (a read may fall
// during a commit's write); 0 before the first step or when the journal
// cannot be read.
std::uint64_t peek_journal_state(const JOURNAL& j);

// Makes what the files gathered so far permanent (an entry appended and
// synced, its images kept as the files' journaled images); they go on
// gathering. Nothing gathered: nothing written.
void commit_step(JOURNAL& j);

// commit_step, then the files write directly again. Call before unlocking.
void end_step(JOURNAL& j);

// The files write directly again and what they gathered is forgotten: for
// a step cut short by a fatal error.
void abandon_step(JOURNAL& j);

}  // namespace keyed
