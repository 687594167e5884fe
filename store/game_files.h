#pragma once
// The three game files: where they lie, opening (or making) them at
// start-up, flushing a set, closing at exit, and the abort of start-up.
//
//   set     data file          index            record     key length
//   table   DATA/Jack1.dat     DATA/Jack1.IX    GAMEREC    1
//   player  DATA/Player.dat    DATA/Player.IX   PLAYERREC  2
//   chat    DATA/Chat.dat      DATA/Chat.IX     CHATREC    3
//
// Beside each data file lies its set's journal (DATA/Jack1.jnl,
// DATA/Player.jnl, DATA/Chat.jnl), made empty when missing. Files made are
// forced to disk, names and all, before the set is used. Opening a set
// settles under its lock what a process that died in a step left there.
// Beside them too, two lock files that hold no data: DATA/Opening.lck (opening
// or making a set) and DATA/Seats.lck (which seated players' nodes run).
//
// All under the game path; duplicate keys are not allowed in any index. The
// DATA directory must exist: the store makes files, never directories.

#include <cstdint>
#include <string>

#include "store/state.h"

namespace store {

inline constexpr std::size_t FILENAMELENGTH = 66;

// Sets the file names to `path` followed by the names above.
void SETFILEPATHS(const std::string& path);

// Opens one data file, or makes it when there is none (then created = true).
// A file that exists but cannot be opened is never replaced: the program
// ends with a console line naming it. A file shorter than its header record
// (a process was killed, or the power cut, while making it) is made again
// as if missing.
void OPENDATAFILE(keyed::DATAFILE& file, const std::string& name, std::uint16_t reclen,
                  bool& created, std::int32_t& size);
// Likewise for an index; making an index never sets a created flag. With
// `anew` (its data file is about to be made, so it can index nothing) it is
// made whatever lies there. Returns true when it had to make the index.
bool OPENINDEXFILE(keyed::INDEXFILE& index, const std::string& name, std::uint8_t keylen,
                   int duplicates, bool anew);

// Open the table, player and chat set, each installing its clean-up as the
// keyed files' fatal-error hook. created becomes true when a data file had
// to be made and is left unchanged otherwise.
void OPENDATABASE1(bool& created);
void OPENDATABASE2(bool& created);
void OPENDATABASE3(bool& created);

// Close the table, player and chat set under the set's lock. A set that is
// not open is left alone, so the hook and the exit procedure may both run.
void CLEANUP1();
void CLEANUP2();
void CLEANUP3();

// Writes `message` as one console line and ends the program (exit code 0).
[[noreturn]] void ABORT(const std::string& message);

// No game file is opened or made through a symbolic link (a local user could
// point one anywhere the node may write; the opens themselves refuse to
// follow one). Called before opening `name`, or where opening it failed:
// when a link stands there, ends the program as ABORT does with a line that
// says so; else returns.
void refuse_link(const std::string& name);

// Write out a set: data file header, then the index, then (in a locked
// step) the journal's commit of all of it.
void FLUSHGAME();
void FLUSHPLAYER();
void FLUSHCHAT();
void flush_set(FileSet& set);

// Sets the set's lock length to the data file's current size in records.
// REQUIRES: no lock of this set is held by this node.
void refresh_size(FileSet& set);

}  // namespace store
