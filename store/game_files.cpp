#include "store/game_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "base/console.h"
#include "base/halt.h"
#include "keyed/file_io.h"
#include "keyed/journal.h"
#include "keyed/lock.h"
#include "keyed/status.h"
#include "store/chat_record.h"
#include "store/game_record.h"
#include "store/locked_step.h"
#include "store/opening_lock.h"
#include "store/player_record.h"

namespace store {
namespace {

constexpr std::uint16_t DOS_FILE_NOT_FOUND = 2;
constexpr std::uint16_t DOS_PATH_NOT_FOUND = 3;

bool missing(std::uint16_t status) {
  return status == DOS_FILE_NOT_FOUND || status == DOS_PATH_NOT_FOUND;
}

// A process killed, or a power cut, while making a file leaves less than its
// header record: such a file never held anything and is made again, as if
// missing.
bool never_written(const std::string& name, std::uint16_t reclen) {
  std::error_code error;
  return std::filesystem::file_size(name, error) < reclen && !error;
}

// No data file to open: missing, or never written.
bool to_be_made(const std::string& name, std::uint16_t reclen) {
  std::error_code error;
  return !std::filesystem::exists(name, error) || never_written(name, reclen);
}

// Cutting a longer name to 66 characters would open or make a file under a
// different name than the one the other nodes use.
void require_short_name(const std::string& name) {
  if (name.size() > FILENAMELENGTH) {
    ABORT("File name longer than 66 characters: " + name);
  }
}

void cleanup(FileSet& set) {
  if (set.FILE.F.fd < 0) return;
  // A step cut short by a fatal error has reached neither file.
  keyed::abandon_step(set.JOURNAL);
  std::int32_t length = set.SIZE;
  keyed::LOCKDATABASE(set.FILE, state.POS0, length);
  // Closing writes this node's headers: they must be the current ones. The
  // files are left holding every commit, so that while no node runs a copy
  // of them needs no journal.
  keyed::checkpoint_journal(set.JOURNAL);
  keyed::refresh_file(set.FILE);
  keyed::refresh_index(set.INDEX);
  keyed::CLOSEINDEX(set.INDEX);
  keyed::close_journal(set.JOURNAL);
  keyed::CLOSEFILE(set.FILE);  // releases the lock with the descriptor
}

// True when it had to make the journal.
bool open_journal(FileSet& set) {
  require_short_name(set.JOURNALNM);
  std::error_code error;
  const bool made = !std::filesystem::exists(set.JOURNALNM, error) && !error;
  if (!keyed::open_journal(set.JOURNAL, set.JOURNALNM, set.FILE, set.INDEX.DATAF)) {
    ABORT("Could not open journal file " + set.JOURNALNM + " (error " +
          std::to_string(keyed::sf.SFSTATUS) + ")");
  }
  return made;
}

// A commit counts as made once its journal entry is synced, so after a power
// cut the journal, and the files its entries belong to, must still be there
// as made: their headers on disk, and their names in the directory (a file's
// sync alone does not keep its name). Else a node would make the files anew
// and forget the journal, and every commit since would be lost.
void make_durable(FileSet& set) {
  keyed::FLUSHFILE(set.FILE);
  keyed::FLUSHINDEX(set.INDEX);
  const std::filesystem::path dir = std::filesystem::path(set.FILENM).parent_path();
  if (std::uint16_t status = keyed::sync_directory(dir.empty() ? "." : dir.string())) {
    keyed::sf.SFSTATUS = status;
  }
  keyed::CHECKSTATUS(set.FILE, 0);
}

void open_set(FileSet& set, std::uint16_t reclen, std::uint8_t keylen, keyed::PROCPTR hook,
              bool& created) {
  {
    OpeningLock opening;
    for (const std::string* name : {&set.FILENM, &set.INDEXNM, &set.JOURNALNM}) refuse_link(*name);
    // A new set is made index first, the index forced to disk before the
    // data file is begun: a power cut while making it leaves either no data
    // file (its index is then made anew, whatever is left of it) or a data
    // file with a whole index beside it.
    require_short_name(set.FILENM);
    const bool new_set = to_be_made(set.FILENM, reclen);
    // A data file without its header beside a journal of commits was cut
    // short, not left unmade: made anew, it would lose every record.
    if (new_set && std::filesystem::exists(set.FILENM) && keyed::journal_holds_commits(set.JOURNALNM)) {
      keyed::sf.SFSTATUS = keyed::DAMAGEDFILE;
      keyed::FATALERROR(set.FILENM, 0);
    }
    // The data file is claimed at once, empty (made again should a cut leave
    // it so), so that a folder it cannot be made in is reported by its name.
    if (new_set) {
      const int fd = keyed::open_file(set.FILENM, O_WRONLY | O_CREAT);
      if (fd < 0) ABORT("Could not create data file: " + set.FILENM);
      ::close(fd);
    }
    const bool index_made =
        OPENINDEXFILE(set.INDEX, set.INDEXNM, keylen, keyed::NODUPLICATES, new_set);
    if (index_made) keyed::FLUSHINDEX(set.INDEX);
    bool made = false;
    OPENDATAFILE(set.FILE, set.FILENM, reclen, made, set.SIZE);
    const bool journal_made = open_journal(set);
    // An older journal belongs to the files these replace.
    if (made || index_made) keyed::clear_journal(set.JOURNAL);
    if (made || index_made || journal_made) make_durable(set);
    if (made) created = true;
  }
  keyed::sf.SFERRORPROC = hook;
  refresh_size(set);
  // Settles what a process that died in a step left, before anything is read.
  locked_step(set, SizeRefresh::after, Flush::if_changed, [](LockedSet&) {});
}

}  // namespace

void SETFILEPATHS(const std::string& path) {
  state.GAME.FILENM = path + "DATA/Jack1.dat";
  state.GAME.INDEXNM = path + "DATA/Jack1.IX";
  state.GAME.JOURNALNM = path + "DATA/Jack1.jnl";
  state.PLAYER.FILENM = path + "DATA/Player.dat";
  state.PLAYER.INDEXNM = path + "DATA/Player.IX";
  state.PLAYER.JOURNALNM = path + "DATA/Player.jnl";
  state.CHAT.FILENM = path + "DATA/Chat.dat";
  state.CHAT.INDEXNM = path + "DATA/Chat.IX";
  state.CHAT.JOURNALNM = path + "DATA/Chat.jnl";
  state.OPENLOCKNM = path + "DATA/Opening.lck";
  state.SEATLOCKNM = path + "DATA/Seats.lck";
}

void OPENDATAFILE(keyed::DATAFILE& file, const std::string& name, std::uint16_t reclen,
                  bool& created, std::int32_t& size) {
  require_short_name(name);
  if (!never_written(name, reclen)) {
    keyed::OPENFILE(file, name, reclen, size);
    if (keyed::sf.OK) return;
    if (!missing(keyed::sf.SFSTATUS)) {
      ABORT("Could not open data file: " + name + " (error " +
            std::to_string(keyed::sf.SFSTATUS) + ")");
    }
  }
  keyed::MAKEFILE(file, name, reclen);
  if (!keyed::sf.OK) ABORT("Could not create data file: " + name);
  created = true;
}

bool OPENINDEXFILE(keyed::INDEXFILE& index, const std::string& name, std::uint8_t keylen,
                   int duplicates, bool anew) {
  require_short_name(name);
  if (!anew && !never_written(name, keyed::page_length(keylen))) {
    keyed::OPENINDEX(index, name, keylen, duplicates);
    if (keyed::sf.OK) return false;
    if (!missing(keyed::sf.SFSTATUS)) {
      ABORT("Could not open index file " + name + " (error " +
            std::to_string(keyed::sf.SFSTATUS) + ")");
    }
  }
  keyed::MAKEINDEX(index, name, keylen, duplicates);
  if (!keyed::sf.OK) ABORT("Could not create index file " + name);
  return true;
}

void OPENDATABASE1(bool& created) { open_set(state.GAME, GAMEREC::SIZE, 1, CLEANUP1, created); }
void OPENDATABASE2(bool& created) { open_set(state.PLAYER, PLAYERREC::SIZE, 2, CLEANUP2, created); }
void OPENDATABASE3(bool& created) { open_set(state.CHAT, CHATREC::SIZE, 3, CLEANUP3, created); }

void CLEANUP1() { cleanup(state.GAME); }
void CLEANUP2() { cleanup(state.PLAYER); }
void CLEANUP3() { cleanup(state.CHAT); }

void ABORT(const std::string& message) {
  base::console_line(message);
  base::Halt(0);
}

void refuse_link(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    ABORT(name + " is a symbolic link: the game's files must be plain files, never links");
  }
}

void flush_set(FileSet& set) {
  keyed::FLUSHFILE(set.FILE);
  keyed::FLUSHINDEX(set.INDEX);
  keyed::commit_step(set.JOURNAL);
}

void FLUSHGAME() { flush_set(state.GAME); }
void FLUSHPLAYER() { flush_set(state.PLAYER); }
void FLUSHCHAT() { flush_set(state.CHAT); }

void refresh_size(FileSet& set) { set.SIZE = keyed::whole_records(set.FILE); }

}  // namespace store
