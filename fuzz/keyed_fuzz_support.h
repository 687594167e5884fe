#pragma once
// What the keyed files' fuzz targets share: a work directory of their own,
// and a fatal storage error turned into an exception.
//
// A damaged file may well end in a fatal storage error: that is the
// engine's answer to damage, not a crash. The program ends through Halt
// then; under the fuzzer the clean-up procedure throws instead, so the error
// unwinds to the end of the input, and the files are let go without writing.

#include <unistd.h>

#include <string>

#include "fuzz/work_dir.h"
#include "keyed/data_file.h"
#include "keyed/status.h"

namespace fuzz_support {

struct FatalStorageError {};

inline void throw_fatal_storage_error() { throw FatalStorageError{}; }

// Ready for one input: status clear, fatal errors thrown.
inline void arm_fatal_errors() {
  keyed::sf.SFSTATUS = 0;
  keyed::sf.OK = true;
  keyed::sf.INHANDLER = false;
  keyed::sf.SFERRORPROC = throw_fatal_storage_error;
}

// Closes the file's descriptor without writing its header.
inline void let_go(keyed::DATAFILE& f) {
  if (f.F.fd >= 0) ::close(f.F.fd);
  f.F.fd = -1;
}

// A fresh work directory (fuzz/work_dir.h), then the keyed unit's start-up.
inline void enter_work_dir(const std::string& prefix) {
  enter_fresh_dir(prefix);
  keyed::unit_startup();
}

}  // namespace fuzz_support
