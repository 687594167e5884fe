/*
 * Holds the process-wide status and turns a nonzero one into the end of the program. CHECKSTATUS
 * hands a failed step to fatal_status, which stores the status and trims the file name for
 * FATALERROR. That writes the report, prints the console line, tells the caller, runs the clean-up
 * procedure if one is set, and halts.
 */
#include "keyed/status.h"

#include <cerrno>
#include <memory>
#include <new>

#include "base/caller_notice.h"
#include "base/clock.h"
#include "base/console.h"
#include "base/halt.h"
#include "base/replace_file.h"
#include "keyed/data_file.h"
#include "keyed/page_cache.h"

namespace keyed {

UnitState sf;

namespace {

constexpr std::size_t MAXREPORTNAME = 66;
constexpr char DEBUG_HINT[] = "Run Ramvel without the /E- option for debugging info.";
constexpr char DISK_FULL[] = " The disk is full.";

}  // namespace

void unit_startup() {
  sf = UnitState{};
  // The reset above has cleared SFERRORPROC, so a failed allocation halts without running a
  // clean-up procedure.
  if (!allocate_page_cache() || !allocate_record_buffer()) {
    sf.SFSTATUS = MEMOVERFLOW;
    FATALERROR("", 0);
  }
}

std::uint16_t dos_error_code(int errno_value) {
  switch (errno_value) {
    case 0:
      return 0;
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;
    case EBADF:
      return 6;
    case ENOSPC:
      return 39;
    default:
      // The offset keeps an unmapped errno apart from the DOS codes: EIO, 5 on Linux, gives 10005
      // and not 5, access denied.
      return static_cast<std::uint16_t>(10000 + errno_value);
  }
}

void CHECKSTATUS(const DATAFILE& file, std::int32_t recno) {
  if (sf.SFSTATUS == 0) return;
  fatal_status(file, recno, sf.SFSTATUS);
}

void fatal_status(const DATAFILE& file, std::int32_t recno, std::uint16_t status) {
  sf.SFSTATUS = status;
  // Without a NUL, find returns npos and the whole name is kept.
  std::string name = file.F.name.substr(0, file.F.name.find('\0'));
  if (name.size() > MAXREPORTNAME) name.resize(MAXREPORTNAME);
  FATALERROR(name, recno);
}

void FATALERROR(const std::string& filename, std::int32_t recno) {
  // An error raised by the clean-up procedure ends here, before a second report could replace the
  // first or the procedure could run again.
  if (sf.INHANDLER) base::Halt(0);
  constexpr std::uint16_t kDosDiskFull = 39;  // dos_error_code(ENOSPC)
  // A full disk shows either as the flag, set when a write fails with status 101, or as status 39.
  const bool disk_full = sf.disk_full || sf.SFSTATUS == kDosDiskFull;
  const std::string message = std::string(": ") + DEBUG_HINT + (disk_full ? DISK_FULL : "");
  WRITEREPORT(filename, recno, message);
  base::console_write(std::to_string(sf.SFSTATUS) + message);
  base::tell_caller("(*** The game's files cannot be used; returning to BBS ***)");
  if (sf.SFERRORPROC != nullptr) {
    sf.INHANDLER = true;
    sf.SFERRORPROC();
  }
  base::Halt(0);
}

// Written as a new file renamed into place: a link planted under the name
// in the current directory is replaced, never written through.
bool WRITEREPORT(const std::string& filename, std::int32_t recno, const std::string& message) {
  const base::LocalTime t = base::local_now();
  std::string report = "Sefaro Fatal Error generated at  " + std::to_string(t.hour) + ":" +
                       std::to_string(t.minute) + ":" + std::to_string(t.second) + " " +
                       std::to_string(t.month) + "/" + std::to_string(t.day) + "/" +
                       std::to_string(t.year) + "\r\n\r\n";
  report += "Error " + std::to_string(sf.SFSTATUS) + message + "\r\n\r\n";
  if (!filename.empty()) {
    report += "File: " + filename + "\r\nRecord: " + std::to_string(recno) + "\r\n";
  }
  return base::replace_file("SEFARO.ERR", report, 0644);
}

}  // namespace keyed
