/*
 * Keeps a stack of exit procedures and unwinds it before ending the process.
 */
#include "base/halt.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace base {
namespace {

std::vector<ExitProc>& exit_procs() {
  // Created on first use, so installing works even during static initialisation.
  static std::vector<ExitProc> procs;
  return procs;
}

}  // namespace

void install_exit_proc(ExitProc proc) { exit_procs().push_back(proc); }

void Halt(int code) {
  auto& procs = exit_procs();
  while (!procs.empty()) {
    ExitProc proc = procs.back();
    procs.pop_back();
    proc();
  }
  // _exit skips the stdio clean-up, so buffered output would be lost without this.
  std::fflush(nullptr);
  _exit(code);
}

}  // namespace base
