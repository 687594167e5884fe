#include "check/file_set_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/le_bytes.h"
#include "keyed/index_rebuild.h"
#include "keyed/journal.h"
#include "keyed/lock.h"
#include "keyed/status.h"
#include "store/chat_record.h"
#include "store/game_record.h"
#include "store/opening_lock.h"
#include "store/player_record.h"
#include "store/store_check.h"

namespace check {
namespace {

using Faults = std::vector<std::string>;
using store::FileSet;
using store::state;

enum class Raw { missing, unusable, usable };

std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A file's size and header, read without opening it as a keyed file.
// `unit` names its records ("record", "page").
Raw look_raw(const std::string& path, std::uint16_t reclen, const char* unit, Faults& faults) {
  const std::string name = base_name(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    faults.push_back(errno == ENOENT ? name + " is missing"
                                     : name + " cannot be read: " + std::strerror(errno));
    return errno == ENOENT ? Raw::missing : Raw::unusable;
  }
  if (!S_ISREG(st.st_mode)) {
    faults.push_back(name + " is not a file");
    return Raw::unusable;
  }
  if (st.st_size < reclen) {
    faults.push_back(name + " is " + std::to_string(st.st_size) + " bytes long, shorter than its " +
                     std::to_string(reclen) + "-byte header");
    return Raw::unusable;
  }
  unsigned char header[keyed::FILEHEADERSIZE] = {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  const bool read = fd >= 0 && ::pread(fd, header, sizeof header, 0) == sizeof header;
  if (fd >= 0) ::close(fd);
  if (!read) {
    faults.push_back(name + " cannot be read: " + std::strerror(errno));
    return Raw::unusable;
  }
  const std::uint16_t itemsize = base::get_u16(header + 12);
  if (itemsize != reclen) {
    faults.push_back(name + " holds " + unit + "s of " + std::to_string(itemsize) +
                     " bytes, not " + std::to_string(reclen));
    return Raw::unusable;
  }
  return Raw::usable;
}

// A file that ends in part of a record or page. Looked at only under the
// set's lock: a node's checkpoint grows the files under it, and from
// outside a growing file may show any length.
void look_tail(const std::string& path, std::uint16_t reclen, const char* unit, Faults& faults) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  if (const auto tail = st.st_size % reclen; tail != 0) {
    faults.push_back(base_name(path) + " ends in a partial " + unit + ": " + std::to_string(tail) +
                     " bytes after " + unit + " " + std::to_string(st.st_size / reclen - 1));
  }
}

void append(Faults& to, const Faults& from) { to.insert(to.end(), from.begin(), from.end()); }

// What a torn journal entry (a power cut during a commit's sync) means for
// the set: `settled` when this run dropped it, else what will. Whole entries
// need no note: every node reads them, and the files take them at the next
// checkpoint.
std::string journal_note(const FileSet& set, keyed::JournalFound found, bool settled,
                         bool index_open) {
  if (found != keyed::JournalFound::torn) return "";
  const std::string by = index_open ? "the repair, or the next node to change the files,"
                                    : "the repair";
  return base_name(set.JOURNALNM) +
         (settled ? ": the unfinished step of a process that died there was dropped"
                  : ": the unfinished step of a process that died there is pending; " + by + " drops it");
}

void open_journal(FileSet& set) {
  if (!keyed::open_journal(set.JOURNAL, set.JOURNALNM, set.FILE, set.INDEX.DATAF)) {
    keyed::CHECKSTATUS(set.FILE, 0);
  }
}

// The set's journal, for a look that changes no file: only one that is
// there, opened for reading. False when there is none.
bool open_journal_to_read(FileSet& set) {
  if (!std::filesystem::exists(set.JOURNALNM)) return false;
  if (!keyed::open_journal_to_read(set.JOURNAL, set.JOURNALNM, set.FILE, set.INDEX.DATAF)) {
    keyed::CHECKSTATUS(set.FILE, 0);
  }
  return true;
}

void close_set(FileSet& set, bool index_open) {
  keyed::close_journal(set.JOURNAL);
  if (index_open) keyed::CLOSEINDEX(set.INDEX);
  keyed::CLOSEFILE(set.FILE);
}

// A damaged journal's whole entries written to the files and the journal
// started over (keyed::salvage_journal); the note says so.
std::string salvage(FileSet& set, const std::string& damage, bool index_too) {
  const std::size_t kept = keyed::salvage_journal(set.JOURNAL, index_too);
  return base_name(set.JOURNALNM) + " was damaged (" + damage + "): " + std::to_string(kept) +
         " whole " + (kept == 1 ? "entry" : "entries") + " found in it written to the files, " +
         "and it was started over";
}

// The set under its lock, as the next node to change it would find it. A
// journal a dead process left is settled first when `settle` (the repair's
// look, with the index open), else only looked at: the files then read as
// its replay would leave them, and no file changes. A damaged journal (one
// a node would stop on) is a fault of its own in `faults`, and the files
// are read as they are; the repair's look keeps every whole entry it still
// finds first. Without the index only the data file's free chain is read.
// `notes` say what became of the journal; `data_tail` and `index_tail` that
// a file ends in part of a record or page.
store::SetFaults locked_look(const SetSpec& spec, bool journal, bool settle, bool index_open,
                             Faults& faults, Faults& notes, Faults& data_tail, Faults& index_tail) {
  FileSet& set = *spec.set;
  store::SetFaults found;
  std::int32_t length = set.SIZE;
  keyed::LOCKDATABASE(set.FILE, state.POS0, length);
  look_tail(set.FILENM, spec.reclen, "record", data_tail);
  if (index_open) look_tail(set.INDEXNM, keyed::page_length(spec.keylen), "page", index_tail);
  const bool replay = settle && index_open;
  const std::string damage = journal ? keyed::journal_damage(set.JOURNAL) : "";
  if (!damage.empty() && replay) {
    notes.push_back(salvage(set, damage, true));
  } else if (!damage.empty()) {
    faults.push_back(base_name(set.JOURNALNM) + ": " + damage +
                     "; the nodes stop on it, and tolvcheck --repair keeps every whole entry it "
                     "still finds");
  }
  if (journal && (damage.empty() || replay)) {
    const keyed::JournalFound pending = replay ? keyed::recover_journal(set.JOURNAL)
                                               : keyed::preview_journal(set.JOURNAL, index_open);
    const std::string note = journal_note(set, pending, replay, index_open);
    if (!note.empty()) notes.push_back(note);
  }
  keyed::refresh_file(set.FILE);
  if (index_open) {
    keyed::refresh_index(set.INDEX);
    found = store::examine_locked_set(set, spec.record_faults);
  } else {
    store::free_records(set.FILE, found.data);
  }
  if (journal) keyed::abandon_step(set.JOURNAL);
  keyed::UNLOCKDATABASE(set.FILE, state.POS0, length);
  return found;
}

std::string free_backup_name(const std::string& path) {
  std::string name = path + ".bak";
  for (int n = 2; std::filesystem::exists(name); ++n) name = path + ".bak" + std::to_string(n);
  return name;
}

// The live records' keys, from their CODENO; a record whose CODENO is not
// of the key length is left out with a note.
std::vector<keyed::IndexEntry> record_keys(FileSet& set, std::uint8_t keylen, Faults& notes) {
  Faults chain;
  const std::vector<bool> free = store::free_records(set.FILE, chain);
  std::vector<keyed::IndexEntry> entries;
  std::vector<unsigned char> image(set.FILE.F.reclen);
  for (std::int32_t n = 1; n < set.FILE.NUMREC; ++n) {
    if (free[static_cast<std::size_t>(n)]) continue;
    keyed::GETREC(set.FILE, n, image.data());
    if (image[4] != keylen) {
      notes.push_back("record " + std::to_string(n) + " has no key of " + std::to_string(keylen) +
                      " characters: not indexed");
      continue;
    }
    entries.push_back({std::string(reinterpret_cast<const char*>(image.data() + 5), keylen), n});
  }
  return entries;
}

// Rewrites the index from the records; the notes say what was done.
Faults rebuild(const SetSpec& spec) {
  FileSet& set = *spec.set;
  Faults notes;
  const std::string index = base_name(set.INDEXNM);
  bool made = false;
  {
    store::OpeningLock opening;
    made = !std::filesystem::exists(set.INDEXNM);
    if (made) {
      keyed::MAKEINDEX(set.INDEX, set.INDEXNM, spec.keylen, keyed::NODUPLICATES);
      keyed::CLOSEINDEX(set.INDEX);
      notes.push_back(index + " made anew");
    }
    keyed::OPENFILE(set.FILE, set.FILENM, spec.reclen, set.SIZE);
    if (!keyed::open_index_for_rebuild(set.INDEX, set.INDEXNM, spec.keylen)) {
      keyed::CHECKSTATUS(set.INDEX.DATAF, 0);
    }
    open_journal(set);
  }
  std::int32_t length = set.SIZE;
  keyed::LOCKDATABASE(set.FILE, state.POS0, length);
  // The old index's pages in a journal would go into the index being
  // replaced (or one of another page length): only the records are replayed.
  // A damaged journal gives what it still holds first.
  if (const std::string damage = keyed::journal_damage(set.JOURNAL); !damage.empty()) {
    notes.push_back(salvage(set, damage, false));
  }
  const std::string note =
      journal_note(set, keyed::recover_journal_for_rebuild(set.JOURNAL), true, false);
  if (!note.empty()) notes.push_back(note);
  std::string backup;
  if (!made) {
    backup = free_backup_name(set.INDEXNM);
    std::filesystem::copy_file(set.INDEXNM, backup);
  }
  keyed::begin_step(set.JOURNAL);
  keyed::refresh_file(set.FILE);
  const std::vector<keyed::IndexEntry> entries = record_keys(set, spec.keylen, notes);
  for (const keyed::IndexEntry& e : keyed::rebuild_index(set.INDEX, entries)) {
    notes.push_back("record " + std::to_string(e.dataref) + ": key \"" + e.key +
                    "\" is another record's already: not indexed");
  }
  keyed::FLUSHINDEX(set.INDEX);
  keyed::end_step(set.JOURNAL);
  // The new index on disk, where the look that follows reads it.
  keyed::checkpoint_journal(set.JOURNAL);
  keyed::UNLOCKDATABASE(set.FILE, state.POS0, length);
  close_set(set, true);
  notes.push_back(index + " rebuilt from " + std::to_string(entries.size()) + " records" +
                  (made ? "" : "; the old one was copied to " + base_name(backup)));
  return notes;
}

// check_file_set, settling a journal beside a usable index when `settle`.
SetReport inspect(const SetSpec& spec, bool settle) {
  FileSet& set = *spec.set;
  SetReport report;
  Faults data_raw;
  Faults index_raw;
  Raw index = Raw::missing;
  bool journal = false;
  {
    store::OpeningLock opening;
    const Raw data = look_raw(set.FILENM, spec.reclen, "record", data_raw);
    index = look_raw(set.INDEXNM, keyed::page_length(spec.keylen), "page", index_raw);
    append(report.faults, data_raw);
    append(report.faults, index_raw);
    if (data != Raw::usable) return report;
    keyed::OPENFILE(set.FILE, set.FILENM, spec.reclen, set.SIZE);
    if (!keyed::sf.OK) keyed::CHECKSTATUS(set.FILE, 0);
    if (index == Raw::usable) {
      keyed::OPENINDEX(set.INDEX, set.INDEXNM, spec.keylen, keyed::NODUPLICATES);
      if (!keyed::sf.OK) keyed::CHECKSTATUS(set.INDEX.DATAF, 0);
    }
    if (settle && index == Raw::usable) {
      open_journal(set);
      journal = true;
    } else {
      journal = open_journal_to_read(set);
    }
  }
  const bool index_open = index == Raw::usable;
  Faults journal_faults;
  Faults data_tail;
  Faults index_tail;
  const store::SetFaults found =
      locked_look(spec, journal, settle, index_open, journal_faults, report.notes, data_tail, index_tail);
  append(report.faults, data_tail);
  append(report.faults, index_tail);
  append(report.faults, journal_faults);
  append(report.faults, found.all());
  report.repairable = data_raw.empty() && data_tail.empty() && found.data.empty() &&
                      (!index_open || !(index_raw.empty() && index_tail.empty() && found.index.empty()));
  close_set(set, index_open);
  return report;
}

}  // namespace

std::vector<SetSpec> game_set_specs() {
  return {
      {&state.GAME, store::GAMEREC::SIZE, 1, store::table_record_faults},
      {&state.PLAYER, store::PLAYERREC::SIZE, 2, store::player_record_faults},
      {&state.CHAT, store::CHATREC::SIZE, 3, store::chat_record_faults},
  };
}

SetReport check_file_set(const SetSpec& spec) { return inspect(spec, false); }

SetReport repair_file_set(const SetSpec& spec) {
  SetReport first = inspect(spec, true);
  if (!first.repairable) return first;
  Faults notes = first.notes;
  append(notes, rebuild(spec));
  SetReport second = inspect(spec, true);
  append(notes, second.notes);
  second.notes = notes;
  return second;
}

}  // namespace check
